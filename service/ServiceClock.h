// The web service's clock in whole seconds: the host's clock by default, or a fixed time,
// shifted by an offset that a test (or the game hosting the service) can advance.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

class ServiceClock {
public:
  // The host's clock (seconds since 1970).
  ServiceClock();

  // Seconds now: the source (or the fixed time) plus the offset.
  int64_t Now() const;

  // Always answers `seconds` (plus the offset).
  void SetFixed(int64_t seconds);
  // Reads `source` (any thread may call it) instead of the host's clock.
  void SetSource(std::function<int64_t()> source);
  void SetOffset(int64_t seconds) { offset_ = seconds; }
  // Moves the clock on by `seconds` from now on.
  void Advance(int64_t seconds) { offset_ += seconds; }
  int64_t Offset() const { return offset_; }

private:
  std::function<int64_t()> source_;  // set before the service starts answering
  std::atomic<int64_t> offset_{0};
};
