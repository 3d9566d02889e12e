// Collects the handles copied while a tree of objects is cloned, so that handles
// pointing inside the original tree can be turned into handles to the copy.
#pragma once
#include <unordered_map>
#include <unordered_set>

#include "platform/Ref.h"

class CloneContext {
public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Current();

  void Track(RefBase* ref) { refs_.insert(ref); }
  void Forget(RefBase* ref) { refs_.erase(ref); }
  void MapObject(const Object* original, const Object* copy) { map_[original] = copy; }
  // Points every tracked handle whose target was copied at that target's copy.
  void RemapTrackedRefs();

private:
  std::unordered_set<RefBase*> refs_;
  std::unordered_map<const Object*, const Object*> map_;
  CloneContext* previous_ = nullptr;
};
