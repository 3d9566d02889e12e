/*
 * Starts one thread per connection and collects the ended ones at the next `enqueue`; `mutex_`
 * guards the list, the count and each `done`, but `shutdown` must join outside it, since an ending
 * worker needs that mutex.
 */
#include "service/ConnectionThreads.h"

#include <vector>

namespace {
thread_local bool overTheCap = false;
}

bool ConnectionThreads::OverTheCap() { return overTheCap; }

void ConnectionThreads::JoinFinished() {
  std::vector<std::thread> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (!it->done) {
        ++it;
        continue;
      }
      finished.push_back(std::move(it->thread));
      it = workers_.erase(it);
    }
  }
  for (std::thread& t : finished) t.join();
}

void ConnectionThreads::enqueue(std::function<void()> fn) {
  JoinFinished();
  std::unique_lock lock(mutex_);
  if (running_ >= cap_) {
    lock.unlock();
    overTheCap = true;
    fn();
    overTheCap = false;
    return;
  }
  ++running_;
  // A list keeps this reference valid while others are erased or swapped out; the held lock keeps
  // `done` from being set before `thread` is.
  Worker& worker = workers_.emplace_back();
  worker.thread = std::thread([this, &worker, fn = std::move(fn)]() mutable {
    fn();
    fn = nullptr;
    std::lock_guard done(mutex_);
    worker.done = true;
    --running_;
  });
}

void ConnectionThreads::shutdown() {
  std::list<Worker> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(workers_);
  }
  for (Worker& w : all)
    if (w.thread.joinable()) w.thread.join();
}
