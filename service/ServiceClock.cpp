/*
 * Answers the time as a replaceable source function's seconds plus an atomic offset; a request's
 * own time, when honoured, replaces both, so the offset is not added to it.
 */
#include "service/ServiceClock.h"

#include <charconv>
#include <chrono>

ServiceClock::ServiceClock() {
  source_ = [] {
    using namespace std::chrono;
    return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
  };
}

int64_t ServiceClock::Now() const { return source_() + offset_.load(); }

int64_t ServiceClock::Now(const std::string& requestClock) const {
  if (!honourRequestClock_ || requestClock.empty()) return Now();
  int64_t seconds = 0;
  const char* end = requestClock.data() + requestClock.size();
  const auto [at, error] = std::from_chars(requestClock.data(), end, seconds);
  // The whole text must be one number: "12x" stops short of the end and falls back to Now().
  return error == std::errc() && at == end ? seconds : Now();
}

void ServiceClock::SetFixed(int64_t seconds) {
  source_ = [seconds] { return seconds; };
}

void ServiceClock::SetSource(std::function<int64_t()> source) { source_ = std::move(source); }
