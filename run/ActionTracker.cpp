/*
 * Keeps the counts of a run, grades the current objectives against them and writes the text of
 * each result line. SetCurrentObj copies the mission's objectives in; checks and result methods
 * are then called by the names stored in them. A check reports through CompareAndVal, which
 * appends one pass or fail to validatedList, so positions in that list match the objectives'
 * order. The list takes no more entries than there are objectives, so running the checks again
 * adds nothing until ResetActionTracker clears it. Result methods report through WriteResult,
 * which finds its line from counterText.
 */
#include "run/ActionTracker.h"

#include <algorithm>
#include <cmath>

#include "combat/TargetScript.h"
#include "core/TextManager.h"
#include "hub/MissionTracker.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Singleton.h"
#include "run/ArcadeGameManager.h"

// Operations::Call finds these methods by the names held in checkMethod.method and
// textResultMethod, so renaming one means changing the objectives' data too.
GAME_OPERATION(ActionTracker, KillCountCheck);
GAME_OPERATION(ActionTracker, ValidatePhaseKillCheck);
GAME_OPERATION(ActionTracker, MarkedKillCountCheck);
GAME_OPERATION(ActionTracker, KillAllEnemiesCheck);
GAME_OPERATION(ActionTracker, KillPercentEnemiesCheck);
GAME_OPERATION(ActionTracker, GatheredOreCheck);
GAME_OPERATION(ActionTracker, KillTurretCheck);
GAME_OPERATION(ActionTracker, EndLevelCheck);
GAME_OPERATION(ActionTracker, Result_KilledTotalEnemys);
GAME_OPERATION(ActionTracker, Result_KilledTotalMarked);
GAME_OPERATION(ActionTracker, Result_KilledTotalTurret);
GAME_OPERATION(ActionTracker, Result_ValidatedPhase);
GAME_OPERATION(ActionTracker, Result_ClickedOre);
GAME_OPERATION(ActionTracker, Result_DistanceDone);
GAME_OPERATION(ActionTracker, Result_FinishTutorial);
GAME_OPERATION(ActionTracker, Result_BiomeCrossed);

namespace {

// killedEnemiesPhase is static, so creating a new tally would not set it back to 0. Initialising
// this constant registers the hook that does.
const bool kResets = [] {
  Engine::AddResetHook([] { ActionTracker::killedEnemiesPhase = 0; });
  return true;
}();

// The tally a counter writes to; without one the write is logged and skipped.
ActionTracker* Tally(const char* counter) {
  ActionTracker* tally = ActionTracker::instance.get();
  if (!tally) Log::Warn("ActionTracker: no run tally, ", counter, " is not counted");
  return tally;
}

}  // namespace

void ActionTracker::Awake() { ClaimSingleton(instance, this); }

// --- counters ---------------------------------------------------------------------------------

void ActionTracker::IncreaseKilledEnemies() {
  ActionTracker* t = Tally("IncreaseKilledEnemies");
  if (!t) return;
  // Both totals rise whatever the run is doing. The phase count and the combo effect also need
  // shootPhase, so a kill outside it brings no heart closer.
  ++t->killedEnemiesTotal;
  ++t->killedEnemiesBiome;
  const ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (run && run->shootPhase) {
    ++killedEnemiesPhase;
    TargetScript::TargetComboLerp();
  }
}

void ActionTracker::IncreasKilledMarked() {
  if (ActionTracker* t = Tally("IncreasKilledMarked")) ++t->killedMarkedTotal;
}

void ActionTracker::IncreaseKilledElites() {
  ActionTracker* t = Tally("IncreaseKilledElites");
  if (!t) return;
  ++t->killedEliteTotal;
  ++t->killedEliteBiome;
  ++t->killedElitePhase;
}

void ActionTracker::IncreaseKilledTurret() {
  if (ActionTracker* t = Tally("IncreaseKilledTurret")) ++t->killedTurretTotal;
}

void ActionTracker::IncreaseClickedChest() {
  if (ActionTracker* t = Tally("IncreaseClickedChest")) ++t->gatheredOre;
}

void ActionTracker::IncreaseClickedHeart() {
  if (ActionTracker* t = Tally("IncreaseClickedHeart")) ++t->clickedHeart;
}

void ActionTracker::IncreaseMaxCombo(int newCombo) {
  // Each call at or above the cap adds one: with a cap of 6, reports of 4, 6 and 9 add two. At the
  // default cap of 0 a combo of 0 already counts.
  if (newCombo >= currentNumberCapForPhase) ++numberOfValidatedCombo;
  comboMax = std::max(comboMax, newCombo);
}

// Thresholds are tested from the highest down, so 11 kills give 2 and 12 give 3. In rising order,
// 20 kills would stop at 1.
int ActionTracker::HeartNumberFor(int kills) {
  if (kills >= 20) return 4;
  if (kills >= 12) return 3;
  if (kills >= 9) return 2;
  if (kills >= 5) return 1;
  return 0;
}

void ActionTracker::ResetKillPhaseCount(bool shouldCount) {
  const int k = killedEnemiesPhase;
  if (shouldCount) {
    if (ActionTracker* t = Tally("ResetKillPhaseCount")) {
      if (k >= t->currentNumberCapForPhase) ++t->numberOfValidatedPhase;
      t->bestKilledEnemiesPerPhase = std::max(t->bestKilledEnemiesPerPhase, k);
    }
    // The heart depends on the kills alone, not on the cap or on a tally being present: 9 kills
    // ask for heart 2 even if the phase was not validated.
    if (const int heart = HeartNumberFor(k); heart > 0)
      if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->SpawnHeart(heart, nullptr);
  }
  killedEnemiesPhase = 0;
}

void ActionTracker::ResetActionTracker() {
  // A new run counter has to be added here or it carries over into the next run. totalOresSpawned
  // and currentNumberCapForPhase, which a mission's set-up provides, are not in the list and keep
  // their values.
  for (int* counter : {&killedEnemiesTotal, &killedEnemiesBiome, &killedEnemiesPhase, &bestKilledEnemiesPerPhase,
                       &numberOfValidatedPhase, &numberOfValidatedCombo, &comboMax, &killedEliteTotal,
                       &killedEliteBiome, &killedElitePhase, &killedMarkedTotal, &killedTurretTotal, &gatheredOre,
                       &killedBoss, &distance, &openedChest, &usedEMP, &usedSpecialAttack, &clickedHeart,
                       &totalEnemySpawned, &totalTurretSpawned, &biomeCrossed})
    *counter = 0;
  distanceDone = 0;
  // CompareAndVal refuses new grades while the old ones fill the list, so the next grading depends
  // on this.
  validatedList.clear();
  shouldLaunchCheck = false;
}

// --- objectives -------------------------------------------------------------------------------

const GameObjectives* ActionTracker::GetObjByName(const std::string& objName) const {
  for (const GameObjectives& o : objectivesArray)
    if (o.objName == objName) return &o;
  return nullptr;
}

void ActionTracker::SetCurrentObj(const std::vector<std::string>* objName) {
  if (!objName) {
    Log::Info("ACTION TRACKER ERROR: can't set current objs with a non existing objName Tab");
    return;
  }
  std::vector<GameObjectives> current;
  currentObjectivesLines.clear();
  for (const std::string& name : *objName) {
    const GameObjectives* found = GetObjByName(name);
    GameObjectives objective;
    if (found) {
      objective = *found;
    } else {
      // Keeps the grades in step with the mission's list: no check (a fail), no line.
      Log::Warn("ACTION TRACKER: no objective is named '", name, "'; it counts as failed");
      objective.objName = name;
    }
    // Both vectors get one entry per name, found or not, so an index means the same objective in
    // each.
    currentObjectivesLines.push_back(objective.objectiveLineGameOver);
    current.push_back(std::move(objective));
    Log::Info("ACTION TRACKER: new obj set:[ ", name, " ]");
  }
  currentGameObj = std::move(current);
}

void ActionTracker::RunChecks() {
  if (!currentGameObj) return;
  // A copy: a check may not change the list, but the list is not the check's to keep.
  const std::vector<GameObjectives> objectives = *currentGameObj;
  for (const GameObjectives& o : objectives) {
    // An unchanged size after the call means the check reported nothing; the fail added then keeps
    // later grades at their own index. When the list is already full that fail is refused as well,
    // and the earlier grades stay.
    const size_t before = validatedList.size();
    if (!o.checkMethod.method.empty()) Operations::Call(*this, o.checkMethod.method, o.checkMethod.argument);
    // A placeholder, or a check that could not be called, fails.
    if (validatedList.size() == before) CompareAndVal(0, 1);
  }
}

std::vector<int> ActionTracker::GetObjCheckDone(bool normalCount) {
  RunChecks();
  return LastCompareAndVal(normalCount);
}

std::vector<int> ActionTracker::LastCompareAndVal(bool normalCount) {
  if (!normalCount) validatedList.assign(CurrentCount(), false);
  MissionTracker* registry = MissionTracker::instance.get();
  if (!registry) {
    Log::Warn("ActionTracker: no mission registry to compare the objectives with");
    // One entry longer than the grades, so the caller still gets a state per objective plus the
    // final one.
    return std::vector<int>(validatedList.size() + 1, 0);
  }
  return registry->CompareBoolTabs(validatedList);
}

void ActionTracker::CompareAndVal(int value1, int value2) {
  // With no current objectives the limit is 0, so a check called then records nothing.
  if (validatedList.size() >= CurrentCount()) {
    Log::Info("ACTION TRACKER ERROR: validatedList is too long compared to currentObj array");
    return;
  }
  validatedList.push_back(value1 >= value2);
}

std::vector<bool> ActionTracker::PreviewChecks() {
  // The kept grades must be moved out first, as a full list would make CompareAndVal refuse the
  // preview's results. They go back before the return, so a later grading starts from the same
  // list.
  std::vector<bool> kept = std::move(validatedList);
  validatedList.clear();
  RunChecks();
  std::vector<bool> passes = std::move(validatedList);
  validatedList = std::move(kept);
  return passes;
}

// --- checks -------------------------------------------------------------------------------------

namespace {
// Checks read the numbers of the shared tally when there is one, while CompareAndVal still writes
// to the object the check was called on.
ActionTracker& Counters(ActionTracker& self) { return ActionTracker::instance ? *ActionTracker::instance : self; }
}  // namespace

void ActionTracker::KillCountCheck() {
  const ActionTracker& c = Counters(*this);
  CompareAndVal(c.killedEnemiesTotal, c.totalEnemySpawned);
}

void ActionTracker::ValidatePhaseKillCheck(int numberOfTime) {
  CompareAndVal(Counters(*this).numberOfValidatedCombo, numberOfTime);
}

void ActionTracker::MarkedKillCountCheck(int numberCap) { CompareAndVal(Counters(*this).killedMarkedTotal, numberCap); }

void ActionTracker::KillAllEnemiesCheck() {
  Log::Info("Total Enemy Killed");
  const ActionTracker& c = Counters(*this);
  // Nine tenths of the spawned enemies are enough: of 37, 33.3 rounds to 33 kills needed.
  CompareAndVal(c.killedEnemiesTotal, Mathf::RoundToInt(static_cast<float>(c.totalEnemySpawned) * 0.9f));
}

void ActionTracker::KillPercentEnemiesCheck(float percentCheck) {
  const ActionTracker& c = Counters(*this);
  // percentCheck is a fraction, not a number out of 100: 0.5 of 25 enemies is 12.5, cut to 12
  // kills.
  const float needed = static_cast<float>(c.totalEnemySpawned) * percentCheck;
  // Toward zero; a table's absurd percentage cannot overflow the conversion.
  const float clamped = std::clamp(needed, -2147483520.0f, 2147483520.0f);
  // NaN, such as 0 enemies times an infinite percentage, has no defined conversion to int, so it
  // becomes a need of 0 kills.
  CompareAndVal(c.killedEnemiesTotal, std::isnan(needed) ? 0 : static_cast<int>(std::trunc(clamped)));
}

void ActionTracker::GatheredOreCheck(int numberOfCheck) { CompareAndVal(Counters(*this).gatheredOre, numberOfCheck); }

void ActionTracker::KillTurretCheck() {
  const ActionTracker& c = Counters(*this);
  CompareAndVal(c.killedTurretTotal, c.totalTurretSpawned);
}

void ActionTracker::EndLevelCheck() {
  Log::Info("End Check Level");
  CompareAndVal(1, 0);
}

// --- result texts -------------------------------------------------------------------------------

std::array<std::string, ActionTracker::kLines> ActionTracker::GetObjResultByLine() {
  objResultTexts = {};
  if (currentGameObj) {
    const std::vector<GameObjectives> objectives = *currentGameObj;
    for (size_t i = 0; i < objectives.size(); ++i) {
      // Must be set before the call: result methods take no argument, and WriteResult finds the
      // objective and its line by this index.
      counterText = static_cast<int>(i);
      if (!objectives[i].textResultMethod.empty()) Operations::Call(*this, objectives[i].textResultMethod);
    }
  }
  return objResultTexts;
}

std::array<std::string, ActionTracker::kLines> ActionTracker::GetObjDescByLine() const {
  std::array<std::string, kLines> out;
  if (!currentGameObj) return out;
  // Objectives with a line outside 0 to 3 are passed over. If two share a line, the later one's
  // text replaces the earlier one's.
  for (const GameObjectives& o : *currentGameObj)
    if (o.objectiveLineGameOver >= 0 && o.objectiveLineGameOver < kLines)
      out[static_cast<size_t>(o.objectiveLineGameOver)] = TextManager::GetText(o.objDesc);
  return out;
}

void ActionTracker::WriteResult(const std::string& text) {
  if (!currentGameObj || counterText < 0 || static_cast<size_t>(counterText) >= currentGameObj->size()) return;
  const int line = (*currentGameObj)[static_cast<size_t>(counterText)].objectiveLineGameOver;
  if (line < 0 || line >= kLines) return;
  objResultTexts[static_cast<size_t>(line)] = text;
}

void ActionTracker::Result_KilledTotalEnemys() { WriteResult(std::to_string(killedEnemiesTotal)); }
void ActionTracker::Result_KilledTotalMarked() { WriteResult(std::to_string(killedMarkedTotal)); }
void ActionTracker::Result_KilledTotalTurret() { WriteResult(std::to_string(killedTurretTotal)); }
void ActionTracker::Result_ValidatedPhase() { WriteResult(std::to_string(numberOfValidatedCombo)); }
void ActionTracker::Result_ClickedOre() {
  WriteResult(std::to_string(gatheredOre) + " / " + std::to_string(totalOresSpawned));
}
void ActionTracker::Result_DistanceDone() {
  // 2147483520 is the largest float below 2^31, so the cast stays within int. The cast drops the
  // fraction: 12.9 is shown as "12 km".
  const float d = std::clamp(distanceDone, -2147483520.0f, 2147483520.0f);
  WriteResult(std::to_string(std::isnan(d) ? 0 : static_cast<int>(d)) + " km");
}
void ActionTracker::Result_FinishTutorial() { WriteResult(TextManager::GetText(shouldLaunchCheck ? "LINE_YES" : "LINE_NO")); }
void ActionTracker::Result_BiomeCrossed() { WriteResult(std::to_string(biomeCrossed)); }
