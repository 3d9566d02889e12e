#include "platform/Object.h"

#include <vector>

#include "platform/ObjectPool.h"

Object::HandleView Object::handles_;

void* Object::operator new(size_t size) { return ObjectPool::Take(size); }
void Object::operator delete(void* block, size_t size) noexcept { ObjectPool::Give(block, size); }

struct HandleTable {
  // Slot 0 is never used, so a default handle reads empty. The table is never freed: objects
  // still alive when the process exits release their slots after other statics are gone.
  static std::vector<Object::HandleSlot>& Slots() {
    static auto* slots = new std::vector<Object::HandleSlot>(1);
    return *slots;
  }
  static void Publish() {
    Object::handles_.slots = Slots().data();
    Object::handles_.count = static_cast<uint32_t>(Slots().size());
  }
};

namespace {
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
  auto& slots = HandleTable::Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    HandleTable::Publish();
  }
  slots[index_].object = this;
  generation_ = slots[index_].generation;
  ++g_live;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  Object::HandleSlot& slot = HandleTable::Slots()[index_];
  slot.object = nullptr;
  ++slot.generation;  // every handle to this object now reads empty
  FreeSlots().push_back(index_);
  --g_live;
}

size_t Object::LiveCount() { return g_live; }
