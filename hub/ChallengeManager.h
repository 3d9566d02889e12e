// The hub's permanent challenge board: eight lifetime counters, each with three thresholds,
// each claimed once for a fixed amount of currency A. Which claims are offered is the board
// display's business; this class keeps the counters and pays the claims.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ChallengeManager : public Component {
  GAME_COMPONENT(ChallengeManager)
public:
  // The board: the first one created; a later copy destroys its own object.
  static inline Ref<ChallengeManager> instance;

  // Thresholds of each category (read by the board's display).
  std::array<int, 3> enemiesObj{}, elitesObj{}, bossesObj{}, heartObj{}, specialAttackObj{}, EMPObj{}, chestObj{},
      distanceObj{};

  // The eight kinds in the board's order (the order of the thresholds above).
  static std::vector<std::string> Kinds();

  void Awake() override;

  // Adds the run tally's eight counters to the save's lifetime statistics.
  void UpdateChallengesSavable();
  // Writes the save with the tally's counters added to the lifetime statistics, and leaves
  // both as they were: a run's game-over panel still open adds them once, at its close.
  void SaveWithRunCounters();
  // Claim buttons: set claimed flag 0, 1 or 2 of the kind ("Enemies", "Elites", "Boss",
  // "Heart", "Special", "EMP", "Chest", "Distance") and pay Rewards(1), (2) or (3), once:
  // a flag already set, or an unknown kind, pays nothing.
  void FirstChallenge(const std::string& kind);
  void SecondChallenge(const std::string& kind);
  void ThirdChallenge(const std::string& kind);
  // 500, 1000 or 2000 of currency A for levels 1, 2, 3 with the sound "SuccessBuy"; other
  // levels nothing.
  void Rewards(int level);
  // The claim button pressed: no longer interactable, the badge cleared, the board redrawn.
  void CloseItself(GameObject* button);

private:
  void Claim(const std::string& kind, int index);
};
