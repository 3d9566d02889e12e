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

#include <mutex>
#include <vector>
#endif

namespace {

constexpr size_t kStep = 16;  // every block is aligned as operator new aligns
constexpr size_t kClasses = ObjectPool::kLargest / kStep;

struct FreeBlock {
  FreeBlock* next;
};

// One set of lists per thread: objects live on the main thread, and a block another thread
// hands back simply joins that thread's lists. Under the address checker one set for all,
// behind a lock, where the leak checker looks for the blocks it holds.
struct Lists {
  size_t freeCount = 0;
#ifdef GAME_POOL_CHECKED
  // Kept outside the blocks, which stay poisoned: the leak checker reads no poisoned memory.
  std::vector<void*> free[kClasses];
  // Handed-back blocks not yet reusable, oldest first (a ring).
  void* heldBlock[ObjectPool::kHeldBack] = {};
  size_t heldClass[ObjectPool::kHeldBack] = {};
  size_t heldNext = 0;
#else
  FreeBlock* free[kClasses] = {};
  // The rest of the chunk the blocks of each size are cut from.
  char* chunkAt[kClasses] = {};
  size_t chunkLeft[kClasses] = {};
#endif
};

#ifdef GAME_POOL_CHECKED
// Never freed, so that the blocks it holds stay reachable until the leak check at exit.
Lists& CheckedLists() {
  static Lists* lists = new Lists;
  return *lists;
}
std::mutex g_mutex;
#define GAME_POOL_LISTS                         \
  std::lock_guard<std::mutex> lock(g_mutex); \
  Lists& lists = CheckedLists()
#else
thread_local Lists t_lists;
#define GAME_POOL_LISTS Lists& lists = t_lists
#endif

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * kStep; }

void Push(Lists& lists, void* block, size_t sizeClass) {
#ifdef GAME_POOL_CHECKED
  lists.free[sizeClass].push_back(block);
#else
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.free[sizeClass];
  lists.free[sizeClass] = b;
#endif
  ++lists.freeCount;
}

// A block handed back before, or null.
void* Pop(Lists& lists, size_t sizeClass) {
#ifdef GAME_POOL_CHECKED
  std::vector<void*>& free = lists.free[sizeClass];
  if (free.empty()) return nullptr;
  void* block = free.back();
  free.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
#else
  FreeBlock* block = lists.free[sizeClass];
  if (!block) return nullptr;
  lists.free[sizeClass] = block->next;
#endif
  --lists.freeCount;
  return block;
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
  GAME_POOL_LISTS;
  const size_t sizeClass = ClassOf(size);
  if (void* block = Pop(lists, sizeClass)) return block;
  return Fresh(lists, sizeClass);
}

void ObjectPool::Give(void* block, size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  GAME_POOL_LISTS;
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

size_t ObjectPool::FreeBlocks() {
  GAME_POOL_LISTS;
  return lists.freeCount;
}
