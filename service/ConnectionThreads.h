// The service's connections each on a thread of their own, up to a cap: a slow client then
// holds only its own thread. A connection beyond the cap runs at once on the accepting
// thread, marked as over the cap, so that it is turned away without being read.
#pragma once
#include <httplib.h>

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

class ConnectionThreads : public httplib::TaskQueue {
public:
  explicit ConnectionThreads(size_t cap) : cap_(cap) {}
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> fn) override;
  // Waits for every connection to end and joins their threads.
  void shutdown() override;

  // True inside a connection's work that came beyond the cap.
  static bool OverTheCap();

private:
  struct Worker {
    std::thread thread;
    bool done = false;  // under `mutex_`
  };
  void JoinFinished();

  const size_t cap_;
  std::mutex mutex_;
  std::list<Worker> workers_;
  size_t running_ = 0;
};
