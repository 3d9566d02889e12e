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
