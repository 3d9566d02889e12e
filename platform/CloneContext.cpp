/*
 * Contexts nest through one current pointer, each restoring its predecessor when destroyed, so
 * they must end in reverse order of creation.
 */
#include "platform/CloneContext.h"

CloneContext::CloneContext() : previous_(ref_tracking::current) { ref_tracking::current = this; }
CloneContext::~CloneContext() { ref_tracking::current = previous_; }
CloneContext* CloneContext::Current() { return ref_tracking::current; }

void CloneContext::RemapTrackedRefs() {
  for (RefBase* ref : refs_) {
    auto it = map_.find(ref->RawObject());
    if (it != map_.end()) ref->Assign(it->second);
  }
  refs_.clear();
}

// Dereferences the current context without a check, so one must be alive here.
void RefBase::TrackCopy() { ref_tracking::current->Track(this); }

void RefBase::ForgetCopy() { ref_tracking::current->Forget(this); }
