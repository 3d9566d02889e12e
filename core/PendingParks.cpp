#include "core/PendingParks.h"

uint64_t PendingParks::Begin(uint64_t key) {
  const uint64_t ticket = ++lastTicket_;
  current_[key] = ticket;
  return ticket;
}

void PendingParks::Cancel(uint64_t key) {
  if (current_.empty()) return;
  current_.erase(key);
}

bool PendingParks::Finish(uint64_t key, uint64_t ticket) {
  auto it = current_.find(key);
  if (it == current_.end() || it->second != ticket) return false;
  current_.erase(it);
  return true;
}
