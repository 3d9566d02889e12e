#include "platform/ObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_POOL_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_POOL_CHECKED 1
#endif
#endif

#ifdef GAME_POOL_CHECKED
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr size_t kStep = 16;  // every block is aligned as operator new aligns
constexpr size_t kClasses = ObjectPool::kLargest / kStep;

struct FreeBlock {
  FreeBlock* next;
};

// One list per thread: objects live on the main thread, and a block another thread hands
// back simply joins that thread's list.
struct Lists {
  FreeBlock* free[kClasses] = {};
  size_t freeCount = 0;
#ifdef GAME_POOL_CHECKED
  // Handed-back blocks not yet reusable, oldest first (a ring).
  void* heldBlock[ObjectPool::kHeldBack] = {};
  size_t heldClass[ObjectPool::kHeldBack] = {};
  size_t heldNext = 0;
#else
  // The rest of the chunk the blocks of each size are cut from.
  char* chunkAt[kClasses] = {};
  size_t chunkLeft[kClasses] = {};
#endif
};

thread_local Lists t_lists;

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * kStep; }

void Push(Lists& lists, void* block, size_t sizeClass) {
#ifdef GAME_POOL_CHECKED
  ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
#endif
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.free[sizeClass];
  lists.free[sizeClass] = b;
  ++lists.freeCount;
#ifdef GAME_POOL_CHECKED
  ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass));
#endif
}

void* Fresh(Lists& lists, size_t sizeClass) {
  const size_t size = BlockSize(sizeClass);
#ifdef GAME_POOL_CHECKED
  // Each block a heap block of its own, so that the leak checker still sees a lost object.
  (void)lists;
  return ::operator new(size);
#else
  if (lists.chunkLeft[sizeClass] < size) {
    // Chunks are never given back: the scenes come back to the same sizes.
    const size_t chunk = size * (size <= 128 ? 256 : 32);
    lists.chunkAt[sizeClass] = static_cast<char*>(::operator new(chunk));
    lists.chunkLeft[sizeClass] = chunk;
  }
  void* block = lists.chunkAt[sizeClass];
  lists.chunkAt[sizeClass] += size;
  lists.chunkLeft[sizeClass] -= size;
  return block;
#endif
}

}  // namespace

void* ObjectPool::Take(size_t size) {
  if (size > kLargest) return ::operator new(size);
  Lists& lists = t_lists;
  const size_t sizeClass = ClassOf(size);
  FreeBlock* b = lists.free[sizeClass];
  if (!b) return Fresh(lists, sizeClass);
#ifdef GAME_POOL_CHECKED
  ASAN_UNPOISON_MEMORY_REGION(b, BlockSize(sizeClass));
#endif
  lists.free[sizeClass] = b->next;
  --lists.freeCount;
  return b;
}

void ObjectPool::Give(void* block, size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Lists& lists = t_lists;
  const size_t sizeClass = ClassOf(size);
#ifdef GAME_POOL_CHECKED
  ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass));
  const size_t at = lists.heldNext;
  lists.heldNext = (at + 1) % kHeldBack;
  void* oldest = lists.heldBlock[at];
  const size_t oldestClass = lists.heldClass[at];
  lists.heldBlock[at] = block;
  lists.heldClass[at] = sizeClass;
  if (oldest) Push(lists, oldest, oldestClass);
#else
  Push(lists, block, sizeClass);
#endif
}

size_t ObjectPool::FreeBlocks() { return t_lists.freeCount; }
