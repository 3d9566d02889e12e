// What both kinds of boss ask of the rest of the run: the player's ship, camera shakes, the
// drones dealt over parts, and the run controller's calls (written down and skipped when the
// boss is outside a run).
#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"

class GameObject;
class Player_Stat;
class Ship_Behaviour;
class BossPart_Stat;

namespace BossRunCalls {

Player_Stat* PlayerShip();
// A trigger of the main camera's animation ("BeamShake").
void CameraTrigger(const std::string& trigger);
// The attack drones dealt in order over the parts whose life is above 0, cyclically (drone i
// gets living part i mod count, through Drone_Stat::HardSwitchTarget); with no living part
// the drones keep their targets. Returns the number of living parts.
int DealDrones(const std::vector<BossPart_Stat*>& parts);
// Every attack drone lets go of its target.
void ReleaseDrones();
// One health globe at `from`.
void SpawnHeart(int amount, Ship_Behaviour* from);
// The run controller's flag that a boss was killed.
void SetBossKilled();
// The special-boost end of the run: the escape.
void SpecialBoosterEndGame();
// The end of the run: with a warning and no victory for the final beam, the reverse for a
// defeated boss.
void EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining);
// The end of the run by the boss's final beam: noted as such ("final-beam"), then `EndGame`
// with a warning and no victory.
void FinalBeamEndGame();

// The run-controller calls skipped because no run was going (oldest first), how many begin
// with `prefix`, and forgetting them (also at every engine reset).
const std::vector<std::string>& SkippedCalls();
int CountSkipped(const std::string& prefix);
void ClearSkipped();

}  // namespace BossRunCalls
