// Base of everything that lives in a scene (objects and components).
// Each object owns a slot in the handle table; weak handles resolve through it.
#pragma once
#include <cstddef>
#include <cstdint>

class Object {
public:
  Object();
  // A copy is a new object with a handle of its own.
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t HandleIndex() const { return index_; }
  uint32_t HandleGeneration() const { return generation_; }

  // The live object in a slot, or null when it has been destroyed since.
  static Object* Resolve(uint32_t index, uint32_t generation);
  // Number of live objects, for leak checks in tests.
  static size_t LiveCount();

private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};
