#include "platform/CloneContext.h"

namespace {
thread_local CloneContext* g_current = nullptr;
}

CloneContext::CloneContext() : previous_(g_current) { g_current = this; }
CloneContext::~CloneContext() { g_current = previous_; }
CloneContext* CloneContext::Current() { return g_current; }

void CloneContext::RemapTrackedRefs() {
  for (RefBase* ref : refs_) {
    auto it = map_.find(ref->RawObject());
    if (it != map_.end()) ref->Assign(it->second);
  }
  refs_.clear();
}

RefBase::RefBase(const RefBase& other) : index_(other.index_), generation_(other.generation_) {
  if (CloneContext* ctx = CloneContext::Current()) ctx->Track(this);
}

RefBase::RefBase(RefBase&& other) noexcept : index_(other.index_), generation_(other.generation_) {
  if (CloneContext* ctx = CloneContext::Current()) ctx->Track(this);
}

RefBase::~RefBase() {
  if (CloneContext* ctx = CloneContext::Current()) ctx->Forget(this);
}
