#include "service/ServiceClock.h"

#include <chrono>

ServiceClock::ServiceClock() {
  source_ = [] {
    using namespace std::chrono;
    return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
  };
}

int64_t ServiceClock::Now() const { return source_() + offset_.load(); }

void ServiceClock::SetFixed(int64_t seconds) {
  source_ = [seconds] { return seconds; };
}

void ServiceClock::SetSource(std::function<int64_t()> source) { source_ = std::move(source); }
