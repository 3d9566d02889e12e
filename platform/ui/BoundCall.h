// One call bound to a widget's event in the scene: an operation called by name on a target
// object, with a fixed argument, or with the event's own value when asked to.
#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Ref.h"

struct BoundCall {
  Ref<GameObject> target;
  std::string operation;
  OpArg argument;
  // Pass the event's value (a slider's value, the input field itself) instead of `argument`.
  bool passEventValue = false;

  // Calls the operation on the target through Operations::Call. A target that is gone prints a
  // diagnostic and nothing runs.
  void Invoke(const OpArg* eventValue) const;
};

// The value of a widget event as an operation argument.
inline OpArg ToOpArg(int value) { return value; }
inline OpArg ToOpArg(float value) { return value; }
inline OpArg ToOpArg(bool value) { return value; }
inline OpArg ToOpArg(const std::string& value) { return value; }
// A component stands for its object.
OpArg ToOpArg(const Component& component);
