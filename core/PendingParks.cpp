/*
 * Tells a live wait from a stale one by ticket: a newer wait for the key overwrites the older,
 * whose ticket then no longer matches in Finish, so its timer ends without effect.
 */
#include "core/PendingParks.h"

uint64_t PendingParks::Begin(uint64_t key) {
  const uint64_t ticket = ++lastTicket_;
  current_[key] = Wait{ticket, std::nullopt};
  return ticket;
}

std::optional<uint64_t> PendingParks::BeginUnlessEarlier(uint64_t key, double deadline) {
  auto it = current_.find(key);
  // An equal deadline keeps the old wait; one without a deadline is replaced.
  if (it != current_.end() && it->second.deadline && *it->second.deadline <= deadline) return std::nullopt;
  const uint64_t ticket = ++lastTicket_;
  current_[key] = Wait{ticket, deadline};
  return ticket;
}

void PendingParks::Cancel(uint64_t key) {
  if (current_.empty()) return;
  current_.erase(key);
}

bool PendingParks::Finish(uint64_t key, uint64_t ticket) {
  auto it = current_.find(key);
  if (it == current_.end() || it->second.ticket != ticket) return false;
  current_.erase(it);
  return true;
}
