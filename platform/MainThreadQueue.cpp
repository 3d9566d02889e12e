#include "platform/MainThreadQueue.h"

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
  std::function<void(bool)> fn;
};
struct QueueState {
  std::mutex mutex;
  std::vector<Item> items;
  std::vector<Waiter> waiters;  // main thread only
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
  s.waiters.push_back({id, std::move(waiter)});
  return id;
}

void MainThreadQueue::RemoveWaiter(int id) {
  std::erase_if(State().waiters, [id](const Waiter& w) { return w.id == id; });
}

void MainThreadQueue::SetDeterministic(bool deterministic) { State().deterministic = deterministic; }
bool MainThreadQueue::Deterministic() { return State().deterministic; }

void MainThreadQueue::Drain() {
  QueueState& s = State();
  const std::vector<Waiter> waiters = s.waiters;  // a waiter may add or remove waiters
  for (const Waiter& w : waiters) w.fn(s.deterministic);

  const long long frame = TimeState::Get().frame;
  std::vector<Item> due;
  {
    std::lock_guard lock(s.mutex);
    std::vector<Item> later;
    for (Item& item : s.items) (item.notBefore <= frame ? due : later).push_back(std::move(item));
    s.items = std::move(later);
  }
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
  std::vector<Item> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.items);
  }
}
