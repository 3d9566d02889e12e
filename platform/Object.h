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

  // Objects and components are made and dropped by the thousand at each scene switch: their
  // memory comes from the pool of reused blocks.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size) noexcept;

  uint32_t HandleIndex() const { return index_; }
  uint32_t HandleGeneration() const { return generation_; }

  // The live object in a slot, or null when it has been destroyed since.
  static Object* Resolve(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= handles_.count) return nullptr;
    const HandleSlot& slot = handles_.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  // Number of live objects, for leak checks in tests.
  static size_t LiveCount();

private:
  struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Where the handle table's slots are now (they move as the table grows), read by Resolve
  // without a call.
  struct HandleView {
    const HandleSlot* slots = nullptr;
    uint32_t count = 0;
  };
  static HandleView handles_;
  friend struct HandleTable;

  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};
