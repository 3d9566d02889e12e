// Write operations from many threads run in shared transactions: the first caller to find no
// batch running runs every operation queued meanwhile in one, and each caller returns once
// that batch has ended, with its own operation's result: an acknowledged write is committed.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class CombinedWrites {
public:
  // One operation's statements, inside a transaction the runner opened; false when they failed.
  using Operation = std::function<bool()>;
  // Runs a batch and sets each operation's result (`results` has the batch's size, all false).
  using BatchRunner = std::function<void(const std::vector<const Operation*>& batch, std::vector<char>& results)>;

  explicit CombinedWrites(BatchRunner runner) : runner_(std::move(runner)) {}

  // Queues `operation` and returns its result once the batch holding it has ended.
  bool Run(const Operation& operation);

  // Batches run so far and the operations they held (for tests).
  long batches() const;
  long operations() const;

private:
  struct Pending {
    const Operation* operation;
    bool done = false;
    bool ok = false;
  };

  BatchRunner runner_;
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<Pending*> queued_;
  bool running_ = false;
  long batches_ = 0;
  long operations_ = 0;
};
