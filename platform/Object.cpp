#include "platform/Object.h"

#include <vector>

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a default handle reads empty. The table is never freed: objects
// still alive when the process exits release their slots after other statics are gone.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index_].object = this;
  generation_ = slots[index_].generation;
  ++g_live;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  Slot& slot = Slots()[index_];
  slot.object = nullptr;
  ++slot.generation;  // every handle to this object now reads empty
  FreeSlots().push_back(index_);
  --g_live;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  if (index == 0 || index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return g_live; }
