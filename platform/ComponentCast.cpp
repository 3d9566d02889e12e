#include "platform/ComponentCast.h"

void ComponentCastMemo::Remember(const std::type_info* type, std::ptrdiff_t offset) {
  // Kept at most half full, so that a probe ends soon on an empty slot.
  if ((used_ + 1) * 2 > mask_ + 1) {
    const size_t size = slots_ ? (mask_ + 1) * 2 : 32;
    std::unique_ptr<Slot[]> old = std::move(slots_);
    const size_t oldSize = old ? mask_ + 1 : 0;
    slots_ = std::make_unique<Slot[]>(size);
    mask_ = size - 1;
    used_ = 0;
    for (size_t i = 0; i < oldSize; ++i)
      if (old[i].type) Insert(old[i].type, old[i].offset);
  }
  Insert(type, offset);
}

void ComponentCastMemo::Insert(const std::type_info* type, std::ptrdiff_t offset) {
  size_t i = Hash(type) & mask_;
  while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask_;
  if (!slots_[i].type) ++used_;
  slots_[i] = {type, offset};
}

uint16_t ComponentClasses::Of(const std::type_info* type) {
  static ComponentCastMemo numbers;  // the hash of types, holding each one's number
  static uint16_t next = 1;
  const std::ptrdiff_t known = numbers.Find(type);
  if (known != ComponentCastMemo::kUnknown) return static_cast<uint16_t>(known);
  // So many classes that numbers ran out: the rest ask the language on every cast.
  if (next == kGoing) return kGoing;
  const uint16_t number = next++;
  numbers.Remember(type, number);
  return number;
}

void ComponentClassOffsets::Remember(uint16_t cls, std::ptrdiff_t offset) {
  if (cls >= size) {
    // Grown to the next power of two above the number; the last array is never freed.
    uint32_t grown = size ? size : 32;
    while (grown <= cls) grown *= 2;
    auto* larger = new std::ptrdiff_t[grown];
    for (uint32_t i = 0; i < grown; ++i) larger[i] = i < size ? offsets[i] : ComponentCastMemo::kUnknown;
    delete[] offsets;
    offsets = larger;
    size = grown;
  }
  offsets[cls] = offset;
}
