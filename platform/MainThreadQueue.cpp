/*
 * Collects callbacks posted from any thread and runs them on the thread that calls Drain. Drain
 * calls the waiters first, so a completion posted while they block can still go out in the same
 * round, then runs the items whose frame has come. The hooks registered during static
 * initialisation tie Drain to the Completions stage and Clear to shutdown.
 */
#include "platform/MainThreadQueue.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TimeState.h"

namespace {
struct Item {
  std::function<void()> fn;
  long long notBefore;
};
struct Waiter {
  int id;
  // Shared so that a waiter removed during its own call stays alive until Drain's copy goes.
  std::shared_ptr<std::function<void(bool)>> fn;
};
struct QueueState {
  std::mutex mutex;
  std::vector<Item> items;
  std::vector<Waiter> waiters;  // main thread only
  std::vector<Waiter> calling;  // Drain's copy of them, kept to spare its allocation
  int nextWaiterId = 1;
  bool deterministic = true;
};
QueueState& State() {
  static QueueState state;
  return state;
}

const bool kHooked = [] {
  Engine::AddStageHook(FrameStage::Completions, [] { MainThreadQueue::Drain(); });
  Engine::AddShutdownHook([] { MainThreadQueue::Clear(); });
  return true;
}();
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn, long long notBeforeFrame) {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  s.items.push_back({std::move(fn), notBeforeFrame});
}

int MainThreadQueue::AddWaiter(std::function<void(bool)> waiter) {
  QueueState& s = State();
  const int id = s.nextWaiterId++;
  s.waiters.push_back({id, std::make_shared<std::function<void(bool)>>(std::move(waiter))});
  return id;
}

void MainThreadQueue::RemoveWaiter(int id) {
  std::erase_if(State().waiters, [id](const Waiter& w) { return w.id == id; });
}

void MainThreadQueue::SetDeterministic(bool deterministic) { State().deterministic = deterministic; }
bool MainThreadQueue::Deterministic() { return State().deterministic; }

void MainThreadQueue::Drain() {
  QueueState& s = State();
  // A waiter may add or remove waiters: those of the frame's start are called, each kept alive
  // by the copy until the round is over.
  std::vector<Waiter> waiters;
  waiters.swap(s.calling);
  waiters.assign(s.waiters.begin(), s.waiters.end());
  for (const Waiter& w : waiters) (*w.fn)(s.deterministic);
  waiters.clear();
  // Hands the larger buffer back for the next round.
  if (s.calling.capacity() < waiters.capacity()) s.calling.swap(waiters);

  const long long frame = TimeState::Get().frame;
  std::vector<Item> due;
  {
    std::lock_guard lock(s.mutex);
    std::vector<Item> later;
    // Both halves keep the posting order. At frame 10, an item for frame 10 is due and one for 11
    // stays.
    for (Item& item : s.items) (item.notBefore <= frame ? due : later).push_back(std::move(item));
    s.items = std::move(later);
  }
  // Run without the lock, so a callback may itself Post; that item waits for the next Drain.
  for (Item& item : due) {
    try {
      item.fn();
    } catch (const std::exception& e) {
      Log::Error("a completion handed to the main thread failed: ", e.what());
    }
  }
}

size_t MainThreadQueue::Pending() {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  return s.items.size();
}

void MainThreadQueue::Clear() {
  QueueState& s = State();
  // Destroyed after the lock is released, since objects captured by a callback may run code of
  // their own on destruction, even a Post.
  std::vector<Item> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.items);
  }
}
