// The game's singleton rule: the first instance claims the static handle, a later copy
// destroys its own object, and the handle reads empty once its owner is destroyed.
#pragma once
#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Ref.h"

// Call from Awake. Returns false (and schedules the copy's object for destruction) when
// another live instance already holds `instance`. An owner that goes at the end of this
// frame no longer counts, so a replacement made in the frame of its Destroy takes over.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T* self) {
  if (instance && instance.get() != self && !ObjectLifecycle::IsBeingDestroyed(*instance)) {
    Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}
