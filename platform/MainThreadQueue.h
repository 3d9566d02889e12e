// The one point of the frame where work finished on other threads (web replies, advert
// events) is handed to the main thread: after the per-frame updates, before the tasks resume.
#pragma once
#include <cstddef>
#include <functional>

class MainThreadQueue {
public:
  // Any thread: `fn` runs on the main thread at the completion point of the first frame whose
  // number is at least `notBeforeFrame` (0: the next completion point), in posting order.
  static void Post(std::function<void()> fn, long long notBeforeFrame = 0);

  // Work in flight on other threads registers a waiter. Each frame, before delivering, the
  // completion point calls every waiter with `block`: true when frames are deterministic
  // (headless), in which case the waiter returns only once its work started before this
  // frame has posted its completion (or its deadline has passed); false when frames must not
  // wait (a window), in which case it only checks deadlines.
  static int AddWaiter(std::function<void(bool block)> waiter);
  static void RemoveWaiter(int id);

  // Headless sessions and tests (the default) wait for work in flight; a window session doesn't.
  static void SetDeterministic(bool deterministic);
  static bool Deterministic();

  // The completion point; the engine runs it once per frame.
  static void Drain();
  // Work posted and not yet delivered.
  static size_t Pending();
  // Drops every undelivered completion (engine reset and quit).
  static void Clear();
};
