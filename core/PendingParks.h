// The pool's delayed parks still waiting, at most one per object. A spawn of the same object
// cancels the waiting one, so a stale timer never parks a copy in use; of two delayed parks
// the earlier deadline wins, so repeated requests never push a park back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/Object.h"

class PendingParks {
public:
  // Identifies an object for as long as it lives (its handle slot and generation).
  static uint64_t KeyOf(const Object& object) {
    return (static_cast<uint64_t>(object.HandleIndex()) << 32) | object.HandleGeneration();
  }

  // Starts a wait for the object and returns its ticket; an earlier ticket stops counting.
  uint64_t Begin(uint64_t key);
  // A delayed park due at `deadline` (seconds of real time): returns a new ticket, or none
  // when the object already waits for a deadline no later than this one, which stands.
  std::optional<uint64_t> BeginUnlessEarlier(uint64_t key, double deadline);
  // The object was parked or spawned by another call: its waiting ticket stops counting.
  void Cancel(uint64_t key);
  // Called when a wait ends: true when `ticket` is still the object's current one. The
  // ticket is used up either way.
  bool Finish(uint64_t key, uint64_t ticket);

  size_t Count() const { return current_.size(); }

private:
  struct Wait {
    uint64_t ticket;
    std::optional<double> deadline;  // none: a wait on another clock (an effect's play)
  };
  std::unordered_map<uint64_t, Wait> current_;  // object key -> its current wait
  uint64_t lastTicket_ = 0;
};
