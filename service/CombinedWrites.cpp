#include "service/CombinedWrites.h"

bool CombinedWrites::Run(const Operation& operation) {
  Pending own{&operation};
  std::unique_lock lock(mutex_);
  queued_.push_back(&own);
  while (!own.done) {
    if (running_) {
      ended_.wait(lock);
      continue;
    }
    // This caller runs the batch: its own operation and every one queued while the last ran.
    running_ = true;
    std::vector<Pending*> batch;
    batch.swap(queued_);
    lock.unlock();
    std::vector<const Operation*> operations;
    operations.reserve(batch.size());
    for (const Pending* p : batch) operations.push_back(p->operation);
    std::vector<char> results(batch.size(), 0);
    runner_(operations, results);
    lock.lock();
    for (size_t i = 0; i < batch.size(); ++i) {
      batch[i]->ok = results[i] != 0;
      batch[i]->done = true;
    }
    ++batches_;
    operations_ += static_cast<long>(batch.size());
    running_ = false;
    // Wakes the callers of this batch, and those queued meanwhile, one of whom runs the next.
    ended_.notify_all();
  }
  return own.ok;
}

long CombinedWrites::batches() const {
  std::lock_guard lock(mutex_);
  return batches_;
}

long CombinedWrites::operations() const {
  std::lock_guard lock(mutex_);
  return operations_;
}
