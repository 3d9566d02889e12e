// The web service's clock in whole seconds: the host's clock by default, or a fixed time,
// shifted by an offset that a test (or the game hosting the service) can advance.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class ServiceClock {
public:
  // The host's clock (seconds since 1970).
  ServiceClock();

  // The header in which a request may carry the time it was sent at, on this clock.
  static constexpr const char* kRequestClockHeader = "X-Game-Clock";

  // Seconds now: the source (or the fixed time) plus the offset.
  int64_t Now() const;
  // The time of a request that carried `requestClock` (empty: none): that whole number when
  // this clock honours request times, else Now().
  int64_t Now(const std::string& requestClock) const;

  // Only a service inside a headless game honours request times: the game's frames are its
  // clock, and the game takes each request's time in the frame it sends it. A service on its
  // own keeps its own clock whatever a client says (the default).
  void HonourRequestClock(bool honour) { honourRequestClock_ = honour; }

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
  std::atomic<bool> honourRequestClock_{false};
};
