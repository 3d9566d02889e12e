// Memory for the scene's objects and components: blocks of a few sizes handed out from lists
// of reused blocks rather than the general heap, since a scene switch makes or drops thousands.
#pragma once
#include <cstddef>

class ObjectPool {
public:
  ObjectPool() = delete;

  // A block of at least `size` bytes, aligned for any object; Give hands it back with the same
  // size. Sizes above kLargest go to the general heap.
  static void* Take(size_t size);
  static void Give(void* block, size_t size) noexcept;

  static constexpr size_t kLargest = 1024;
  // Under the address checker a block handed back stays unusable until this many more have
  // been handed back, so that a use after free is caught even while blocks are reused.
  static constexpr size_t kHeldBack = 4096;

  // Blocks waiting to be reused (of this thread; of all under the address checker).
  static size_t FreeBlocks();
};
