// The formation manager of a run: starts the twenty named formations by name and difficulty.
// Each formation is a task that places copies of the biome's enemy templates ahead of the ship.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "run/Pattern.h"

class Enemy_Stat;

class PatternManager : public Component {
  GAME_COMPONENT(PatternManager)
public:
  // The scene's formation manager: the first one created; a later one destroys its object.
  static inline Ref<PatternManager> instance;
  // Formations are placed relative to this point ahead of the player's ship.
  static constexpr float kAheadOfShip = 6;
  // Scale of every member's mesh.
  static constexpr float kMeshScale = 1.3f;

  // The current biome's enemy templates, handed over by the level generator.
  std::vector<Ref<GameObject>> hunterEnemyList;
  std::vector<Ref<GameObject>> hammerEnemyList;
  Ref<GameObject> turretEnemy;
  // The formation records, searched in this order.
  std::vector<Pattern> patternListHunter;
  std::vector<Pattern> patternListHammer;
  std::vector<Pattern> patternListTurret;
  std::vector<Pattern> patternListWall;
  // The formations asked for, in order, as "name/difficulty" (read by the layout's tests):
  // the latest ones only, so an endless run does not grow it without end.
  static constexpr size_t kStartedPatternsKept = 512;
  std::vector<std::string> startedPatterns;

  void Awake() override;

  // Starts the formation of that name as a task of this manager (difficulty above 0 counts
  // as hard). A name that no record has is reported; nothing starts.
  void CallCreatePattern(const std::string& patternName, int patternDifficulty);
  // The record of that name: the last match of the first list that has one; null when none.
  const Pattern* FindPattern(const std::string& patternName) const;
  // Replaces the three template sets; running formations keep the model they chose.
  void PatternManagerAdaptList(const std::vector<Ref<GameObject>>& newHunterList,
                               const std::vector<Ref<GameObject>>& newHammerList, const Ref<GameObject>& newTurret);

  // (player's ship x + 6, 0); (6, 0) without a ship.
  Vector2 SpaceshipRefVector() const;
  // One member: a pooled copy of `modelToUse` at `pos` turned by `rotat` (degrees) under the
  // enemy holder, with the record's controller (mirrored or plain), its stat category and
  // the mesh scale. Null, with a diagnostic, when the template no longer exists.
  GameObject* SpawnIteration(const Ref<GameObject>& modelToUse, Vector2 pos, const Pattern& patternToUse, bool mirror,
                             Vector3 rotat);

  Task PatCreate_Hunter_01(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_02(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_03(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_04(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_05(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_06(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_07(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_08(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_09(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_10(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_11(Pattern patternToUse, int difficulty);
  Task PatCreate_Hunter_12(Pattern patternToUse, int difficulty);
  Task PatCreate_Hammer_01(Pattern patternToUse, int difficulty);
  Task PatCreate_Hammer_02(Pattern patternToUse, int difficulty);
  Task PatCreate_Hammer_03(Pattern patternToUse, int difficulty);
  Task PatCreate_Hammer_04(Pattern patternToUse, int difficulty);
  Task PatCreate_Turret_01(Pattern patternToUse, int difficulty);
  Task PatCreate_Turret_02(Pattern patternToUse, int difficulty);
  Task PatCreate_Wall_01(Pattern patternToUse, int difficulty);
  Task PatCreate_Wall_02(Pattern patternToUse, int difficulty);

private:
  // A model chosen uniformly from the list, or none for an empty list.
  static Ref<GameObject> RandomModel(const std::vector<Ref<GameObject>>& list);
};
