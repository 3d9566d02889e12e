/*
 * Looks up the target when the event fires, then passes the event's value only if it is both asked
 * for and supplied, otherwise the fixed argument.
 */
#include "platform/ui/BoundCall.h"

#include "platform/Log.h"

void BoundCall::Invoke(const OpArg* eventValue) const {
  GameObject* object = target.get();
  if (!object) {
    Log::Warn("Bound call '", operation, "' has no target; nothing is called");
    return;
  }
  Operations::Call(*object, operation, passEventValue && eventValue ? *eventValue : argument);
}

OpArg ToOpArg(const Component& component) { return Ref<GameObject>(component.gameObject()); }
