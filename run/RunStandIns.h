// Calls from the level generator into parts of the run that are not written yet: the end of
// the run and its boosts, the score's distance count and gauge recharge, and the run
// display's banners and buttons. Each is a recorded call of NotBuiltYet (tests read the list;
// the part it belongs to is named in the log the first time).
#pragma once
#include <string>
#include <vector>

namespace RunStandIns {

void Record(const std::string& call, const char* part);
// How many recorded calls begin with `prefix`.
int Count(const std::string& prefix);

// Whether the zone boost runs. Nothing starts it yet; tests set it.
inline bool boosting = false;
// The end of the run. IsBoosting reads the flag above. EndGame stops the run where it is (phase 4, the
// ship halted) with a diagnostic, until the end of the run is built.
bool IsBoosting();
bool IsSpecialBoosting();
void BoostEffect(bool state);
void EndGame(bool playerDied, bool bossKilled, bool specialBoost);
// The score: the distance count and the drones' gauge recharge.
void CallDistanceUpdate();
void CallGaugeRecharge(bool state);
// The run display: a recorded call such as "DisplayIndic(true)".
void Display(const std::string& call);

}  // namespace RunStandIns
