// The formation manager. For now a stand-in: a formation is a plain line of the biome's
// enemies across the track ahead of the ship, parked again once the camera has left it
// behind. The formations issue replaces the line with the twenty named formations.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class PatternManager : public Component {
  GAME_COMPONENT(PatternManager)
public:
  static inline Ref<PatternManager> instance;
  // Lines are placed this far ahead of the ship; a line member this far behind the camera
  // goes back to the pool.
  static constexpr float kAheadOfShip = 6;
  static constexpr float kParkBehindCamera = 20;

  // The current biome's templates (handed over by the level generator).
  std::vector<Ref<GameObject>> hunterEnemyList, hammerEnemyList;
  Ref<GameObject> turretEnemy;
  // Formations started, in order ("Hunter_03/1"), for tests.
  std::vector<std::string> startedPatterns;

  void Awake() override;
  void Update() override;
  void PatternManagerAdaptList(const std::vector<Ref<GameObject>>& hunters, const std::vector<Ref<GameObject>>& hammers,
                               const Ref<GameObject>& turret);
  // "Hunter_NN", "Hammer_NN", "Turret_NN", "Wall_01", "Wall_02" at difficulty 0 or 1.
  void CallCreatePattern(const std::string& patternName, int difficulty);

  // The live members of the lines.
  const std::vector<Ref<GameObject>>& liveMembers() const { return members_; }

private:
  std::vector<Ref<GameObject>> members_;
};
