/*
 * Turns a formation name and a difficulty into enemies placed ahead of the player's ship.
 * CallCreatePattern finds the record, looks up the formation of the same name and starts it as a
 * task; the formation then works out positions and turns, and SpawnIteration places and equips
 * each member. Formations run over several frames, so the ship moves and templates can vanish
 * while they work: where a formation reads the reference point decides whether its shape stays put
 * or advances with the ship. Any difficulty above 0 selects the hard variant, where the formation
 * has one.
 */
#include "run/PatternManager.h"

#include <array>
#include <utility>

#include "combat/Enemy_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/StorageManager.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "run/WorldGenManager.h"

namespace {

using Formation = Task (PatternManager::*)(Pattern, int);

// The twenty formations by record name.
constexpr std::array<std::pair<const char*, Formation>, 20> kFormations{{
    {"Hunter_01", &PatternManager::PatCreate_Hunter_01}, {"Hunter_02", &PatternManager::PatCreate_Hunter_02},
    {"Hunter_03", &PatternManager::PatCreate_Hunter_03}, {"Hunter_04", &PatternManager::PatCreate_Hunter_04},
    {"Hunter_05", &PatternManager::PatCreate_Hunter_05}, {"Hunter_06", &PatternManager::PatCreate_Hunter_06},
    {"Hunter_07", &PatternManager::PatCreate_Hunter_07}, {"Hunter_08", &PatternManager::PatCreate_Hunter_08},
    {"Hunter_09", &PatternManager::PatCreate_Hunter_09}, {"Hunter_10", &PatternManager::PatCreate_Hunter_10},
    {"Hunter_11", &PatternManager::PatCreate_Hunter_11}, {"Hunter_12", &PatternManager::PatCreate_Hunter_12},
    {"Hammer_01", &PatternManager::PatCreate_Hammer_01}, {"Hammer_02", &PatternManager::PatCreate_Hammer_02},
    {"Hammer_03", &PatternManager::PatCreate_Hammer_03}, {"Hammer_04", &PatternManager::PatCreate_Hammer_04},
    {"Turret_01", &PatternManager::PatCreate_Turret_01}, {"Turret_02", &PatternManager::PatCreate_Turret_02},
    {"Wall_01", &PatternManager::PatCreate_Wall_01},     {"Wall_02", &PatternManager::PatCreate_Wall_02},
}};

bool Hard(int difficulty) { return difficulty > 0; }

Vector3 Turn(float degrees) { return Vector3(0, 0, degrees); }

// The wall formations place their members from the camera instead of the ship. Without a main
// camera, x counts as 0.
float CameraX() {
  const GameObject* camera = GameObject::MainCamera();
  return camera ? camera->transform().position().x : 0.0f;
}

}  // namespace

void PatternManager::Awake() { ClaimSingleton(instance, this); }

// The lists are searched in a fixed order, hunters first and walls last, and the first list with a
// match decides. Within one list the last record of that name wins, because the inner loop does
// not stop at a match.
const Pattern* PatternManager::FindPattern(const std::string& patternName) const {
  for (const std::vector<Pattern>* list : {&patternListHunter, &patternListHammer, &patternListTurret, &patternListWall}) {
    const Pattern* found = nullptr;
    for (const Pattern& p : *list)
      if (p.patternName == patternName) found = &p;
    if (found) return found;
  }
  return nullptr;
}

void PatternManager::CallCreatePattern(const std::string& patternName, int patternDifficulty) {
  // Full: the older half goes.
  if (startedPatterns.size() >= kStartedPatternsKept)
    startedPatterns.erase(startedPatterns.begin(), startedPatterns.begin() + kStartedPatternsKept / 2);
  // The request is logged before the lookup, so unknown names are kept too. Hunter_01 at
  // difficulty 1 is stored as "Hunter_01/1".
  startedPatterns.push_back(patternName + "/" + std::to_string(patternDifficulty));
  const Pattern* record = FindPattern(patternName);
  if (!record) {
    Log::Warn("PATTERNMANAGER L.57 : AUCUNE PATTERN AVEC LE NOM ", patternName, " N'EXISTE");
    return;
  }
  for (const auto& [name, formation] : kFormations)
    if (record->patternName == name) {
      // The formation takes its record by value, so the task owns a copy that outlives this call
      // and does not depend on the pattern lists while it waits.
      StartTask(name, (this->*formation)(*record, patternDifficulty));
      return;
    }
}

// Replaces the templates for formations started from now on. One already running keeps the model
// reference it took at its start and does not switch halfway.
void PatternManager::PatternManagerAdaptList(const std::vector<Ref<GameObject>>& newHunterList,
                                             const std::vector<Ref<GameObject>>& newHammerList,
                                             const Ref<GameObject>& newTurret) {
  hunterEnemyList = newHunterList;
  hammerEnemyList = newHammerList;
  turretEnemy = newTurret;
}

// The reference point R lies kAheadOfShip in front of the ship on x, with y always 0, so
// formations are centred on the track's middle and not on the ship's height. Without a ship, x is
// measured from 0.
Vector2 PatternManager::SpaceshipRefVector() const {
  const SpaceShipManager* ships = SpaceShipManager::instance.get();
  const Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  return Vector2((ship ? ship->transform().position().x : 0.0f) + kAheadOfShip, 0);
}

// An empty list returns before any draw. That is why formations may call this first and test the
// list afterwards.
Ref<GameObject> PatternManager::RandomModel(const std::vector<Ref<GameObject>>& list) {
  if (list.empty()) return {};
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Places one member and prepares its ship. A null result tells the formation to stop; it comes
// from a missing template or from a spawn that gave no object.
GameObject* PatternManager::SpawnIteration(const Ref<GameObject>& modelToUse, Vector2 pos, const Pattern& patternToUse,
                                           bool mirror, Vector3 rotat) {
  const GameObject* model = modelToUse.get();
  if (!model) {
    // The level's next start frees the previous biome's templates while a formation of it
    // may still be placing members (quickly reached at boost speed).
    Log::Warn("PatternManager: the enemy template of formation '", patternToUse.patternName,
              "' was removed while it was still being placed; the formation ends");
    return nullptr;
  }
  GameObject* member = StorageManager::NewInstantiate(model, Vector3(pos.x, pos.y, 0), Quaternion::Euler(rotat),
                                                      WorldGenManager::enemyList.get());
  // The root takes the position and turn, while the ship with its animator and stats is the first
  // child. A member without children is returned as placed, with nothing to equip.
  if (!member || member->childCount() == 0) return member;
  GameObject* ship = member->GetChild(0);
  // Mirroring changes only the controller, not the position or turn. Two members on the same spot
  // can therefore still fly different paths.
  if (auto* animator = ship->GetComponent<Animator>())
    animator->SetRuntimeAnimatorController(mirror ? patternToUse.patternAnimatorMirrored : patternToUse.patternAnimator);
  WorldGenManager* level = WorldGenManager::instance.get();
  // The stat category comes from the record and not from the template, so a wall record gets wall
  // stats even though its model is a hunter or a hammer.
  if (auto* enemy = ship->GetComponent<Enemy_Stat>(); enemy && level)
    level->EnemyStatsPerBiome(enemy, Pattern::StatCategory(patternToUse.enemyModelSelected));
  if (ship->childCount() > 0) ship->GetChild(0)->transform().SetLocalScale(Vector3(kMeshScale, kMeshScale, kMeshScale));
  return member;
}

// Each formation below: one model for the whole formation (none when its list is empty: then
// it places nothing), members placed at the reference point R, waits in scaled time, and the
// end one frame after the last step or wait. A member whose template is gone ends it.

Task PatternManager::PatCreate_Hunter_01(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  // One reading of R is enough, as all members are placed in the same frame. A group is five
  // pairs, the plain ones at y 0 to 6 and the mirrored ones 1.5 further on at y 0 to -6; the hard
  // variant adds a second group 3 units ahead.
  const Vector2 r = SpaceshipRefVector();
  const int groups = Hard(difficulty) ? 2 : 1;
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < 5; ++i) {
      const float gx = 3.0f * static_cast<float>(g), y = 1.5f * static_cast<float>(i);
      if (!SpawnIteration(model, Vector2(r.x + gx, y), p, false, Turn(0))) co_return;
      if (!SpawnIteration(model, Vector2(r.x + 1.5f + gx, -y), p, true, Turn(0))) co_return;
    }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_02(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const int steps = Hard(difficulty) ? 12 : 6;
  for (int i = 0; i < steps; ++i) {
    // R is read again at each step because the ship moves during the waits. Step i adds i units to
    // that, so the pairs draw ahead of the ship: the sixth is 5 units beyond the R of its moment.
    const Vector2 r = SpaceshipRefVector();
    const Vector2 at(r.x + static_cast<float>(i), 0);
    if (!SpawnIteration(model, at, p, false, Turn(0)) || !SpawnIteration(model, at, p, true, Turn(0))) co_return;
    co_await WaitSeconds(0.1f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_03(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < 5; ++i) {
      const Vector2 r = SpaceshipRefVector();
      // The pairs open into a V: the first is at y 0, the fifth is 6 units further on at y 2 and
      // -2. The hard variant's second pass starts 2 units further ahead.
      const float x = r.x + 1.5f * static_cast<float>(i) + 2.0f * static_cast<float>(pass), y = 0.5f * static_cast<float>(i);
      if (!SpawnIteration(model, Vector2(x, y), p, false, Turn(0)) || !SpawnIteration(model, Vector2(x, -y), p, true, Turn(0)))
        co_return;
      co_await WaitSeconds(0.1f);
    }
    co_await WaitSeconds(0.5f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_04(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < 5; ++i) {
      // Every pair starts at the current R with both members on one spot, so the two controllers
      // alone separate them. A pass lasts 5 x 0.15 s plus the 1 s pause, 1.75 s in all.
      const Vector2 at(SpaceshipRefVector().x, 0);
      if (!SpawnIteration(model, at, p, false, Turn(0)) || !SpawnIteration(model, at, p, true, Turn(0))) co_return;
      co_await WaitSeconds(0.15f);
    }
    co_await WaitSeconds(1.0f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_05(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (int i = 0; i < 5; ++i) {
      // Here the offset is subtracted, so each pair appears closer to the ship: the fifth is 6
      // units short of R. The first pass puts both members at y 0, the hard second pass at y 1 and
      // -1.
      const float x = SpaceshipRefVector().x - 1.5f * static_cast<float>(i), y = static_cast<float>(pass);
      if (!SpawnIteration(model, Vector2(x, y), p, false, Turn(0)) || !SpawnIteration(model, Vector2(x, -y), p, true, Turn(0)))
        co_return;
      co_await WaitSeconds(0.1f);
    }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_06(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  // The centre is fixed before the first wave, so later waves burst from the same point although
  // the ship has moved on.
  const Vector2 centre(SpaceshipRefVector().x + 10, 0);
  const int waves = Hard(difficulty) ? 4 : 2;
  for (int w = 0; w < waves; ++w) {
    // Eight members share the centre and differ only in their turn: 22, 67 and so on in steps of
    // 45 up to 337 degrees. Two waves make 16 members, the hard four make 32.
    for (int k = 0; k < 8; ++k)
      if (!SpawnIteration(model, centre, p, true, Turn(22.0f + 45.0f * static_cast<float>(k)))) co_return;
    co_await WaitSeconds(0.5f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_07(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  static constexpr Vector2 kDiamond[] = {{0, 0}, {1, 1}, {1, -1}, {2, 0}};
  // The same number sets how many groups there are and how many members each has, so it must not
  // exceed the four points of kDiamond. Normal gives 3 groups of 3, leaving out the last point;
  // hard gives 4 groups of 4.
  const int groups = Hard(difficulty) ? 4 : 3;
  const int start = Hard(difficulty) ? 45 : 0;
  for (int a = 0; a < groups; ++a) {
    const Vector2 r = SpaceshipRefVector();
    // Groups are spread evenly over the circle: 0, 120 and 240 degrees normally, and 45, 135, 225
    // and 315 when hard. Each member turns about its own position, so the groups start on the same
    // points.
    const float turn = static_cast<float>(start + a * (360 / groups));
    for (int i = 0; i < groups; ++i)
      if (!SpawnIteration(model, Vector2(r.x + 7 + kDiamond[i].x, kDiamond[i].y), p, false, Turn(turn))) co_return;
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_08(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < 4; ++i) {
      // Plain and mirrored members alternate along the middle line: the first pair is at R + 2 and
      // R + 0.5, the next at R + 5 and R + 3.5. The hard second pass is moved by 1.5 units.
      const float x = SpaceshipRefVector().x + 3.0f * static_cast<float>(i) + 1.5f * static_cast<float>(pass) + 2;
      if (!SpawnIteration(model, Vector2(x, 0), p, false, Turn(0)) || !SpawnIteration(model, Vector2(x - 1.5f, 0), p, true, Turn(0)))
        co_return;
    }
    co_await WaitSeconds(0.2f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_09(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  // R is read once despite the waits below, which keeps the rows aligned with each other while the
  // ship advances.
  const Vector2 r = SpaceshipRefVector();
  const int n = Hard(difficulty) ? 6 : 4;
  // Row k has n - 2k pairs, starting 1.5 k further ahead, at y = +-1.5 k.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i <= n - 1 - 2 * row; ++i) {
      const float x = r.x + 1.5f * static_cast<float>(row) + 1.5f * static_cast<float>(i), y = 1.5f * static_cast<float>(row);
      if (!SpawnIteration(model, Vector2(x, y), p, false, Turn(0)) || !SpawnIteration(model, Vector2(x, -y), p, true, Turn(0)))
        co_return;
      co_await WaitSeconds(0.05f);
    }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_10(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  // The column stands 8 units beyond R, from y 0 up to y 6. The hard variant adds a row along y 0
  // from the column's foot, turned by -90 degrees; nothing waits in between, so both start from
  // the same R.
  const Vector2 column = SpaceshipRefVector();
  for (int j = 0; j < 5; ++j)
    if (!SpawnIteration(model, Vector2(column.x + 8, 1.5f * static_cast<float>(j)), p, false, Turn(0))) co_return;
  if (Hard(difficulty)) {
    const Vector2 row = SpaceshipRefVector();
    for (int j = 0; j < 5; ++j)
      if (!SpawnIteration(model, Vector2(row.x + 8 + 1.5f * static_cast<float>(j), 0), p, false, Turn(-90))) co_return;
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_11(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const Vector2 r = SpaceshipRefVector();
  // An arrowhead, tip first; the hard one adds a fourth rank one member at a time.
  std::vector<std::vector<Vector2>> steps = {{{0, 0}}, {{1.5f, -0.75f}, {1.5f, 0.75f}, {3, -1.5f}}, {{3, 0}}, {{3, 1.5f}}};
  // The four extra steps stand 1.5 units behind the third rank's x, further from the ship. They
  // raise the count from 6 members to 10 and add four waits of 0.1 s.
  if (Hard(difficulty))
    for (float y : {-2.25f, -0.75f, 0.75f, 2.25f}) steps.push_back({{4.5f, y}});
  for (const std::vector<Vector2>& step : steps) {
    for (const Vector2& at : step)
      if (!SpawnIteration(model, Vector2(r.x + at.x, at.y), p, false, Turn(0))) co_return;
    co_await WaitSeconds(0.1f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hunter_12(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  // The heights climb from -3.75 to 3.75 in steps of 1.5 and come back down, stopping at -2.25.
  // The hard second pass starts at -3.75 again, so the zigzag continues without placing its lowest
  // point twice in a row.
  static constexpr float kZigZag[] = {-3.75f, -2.25f, -0.75f, 0.75f, 2.25f, 3.75f, 2.25f, 0.75f, -0.75f, -2.25f};
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Read once a pass: the ten members of a pass share one x, and the second pass takes a new one
    // 1.5 s later.
    const float x = SpaceshipRefVector().x + 4;
    for (float y : kZigZag) {
      if (!SpawnIteration(model, Vector2(x, y), p, false, Turn(0))) co_return;
      co_await WaitSeconds(0.15f);
    }
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hammer_01(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hammerEnemyList);
  if (hammerEnemyList.empty()) co_return;
  for (int i = 0; i < 6; ++i) {
    const Vector2 at(SpaceshipRefVector().x, 0);
    if (!SpawnIteration(model, at, p, false, Turn(0))) co_return;
    // The hard variant adds a mirrored twin on the same spot at each step, 12 members in place of
    // 6, without taking longer.
    if (Hard(difficulty) && !SpawnIteration(model, at, p, true, Turn(0))) co_return;
    co_await WaitSeconds(0.2f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hammer_02(Pattern p, int difficulty) {
  // The same placement as Hammer_01; the record's controllers make it another formation.
  return PatCreate_Hammer_01(std::move(p), difficulty);
}

Task PatternManager::PatCreate_Hammer_03(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hammerEnemyList);
  if (hammerEnemyList.empty()) co_return;
  const int runs = Hard(difficulty) ? 2 : 1;
  for (int run = 0; run < runs; ++run) {
    // The pause comes only between runs. With the 0.25 s wait that ends the first run, the second
    // starts 1.25 s after the last member, and all of its members are mirrored.
    if (run > 0) co_await WaitSeconds(1.0f);
    for (int i = 0; i < 6; ++i) {
      if (!SpawnIteration(model, Vector2(SpaceshipRefVector().x, 0), p, run > 0, Turn(0))) co_return;
      co_await WaitSeconds(0.25f);
    }
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Hammer_04(Pattern p, int difficulty) {
  const Ref<GameObject> model = RandomModel(hammerEnemyList);
  if (hammerEnemyList.empty()) co_return;
  const int passes = Hard(difficulty) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const Vector2 at(SpaceshipRefVector().x, 0);
    // Counting from 1 to 6 gives turns of 60 to 360 degrees, six members evenly around one point.
    // The hard variant repeats this 0.2 s later at the ship's new R.
    for (int k = 1; k <= 6; ++k)
      if (!SpawnIteration(model, at, p, false, Turn(60.0f * static_cast<float>(k)))) co_return;
    co_await WaitSeconds(0.2f);
  }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Turret_01(Pattern p, int difficulty) {
  // Turrets have a single template instead of a list, so there is no draw, and the reference
  // itself is tested.
  const Ref<GameObject> model = turretEnemy;
  if (!model) co_return;
  const Vector2 r = SpaceshipRefVector();
  const int lines = Hard(difficulty) ? 2 : 1;
  for (int l = 0; l < lines; ++l)
    for (int i = 0; i <= l + 9; ++i) {
      const Vector2 at(r.x + 12 + 2.0f * static_cast<float>(l), static_cast<float>(i) - 4.5f - 0.5f * static_cast<float>(l));
      if (!SpawnIteration(model, at, p, i % 2 == 1, Turn(0))) co_return;
      co_await NextFrame();
    }
  co_await NextFrame();
}

Task PatternManager::PatCreate_Turret_02(Pattern p, int difficulty) {
  const Ref<GameObject> model = turretEnemy;
  if (!model) co_return;
  const Vector2 r = SpaceshipRefVector();
  const int columns = Hard(difficulty) ? 2 : 1;
  for (int l = 0; l < columns; ++l) {
    // Each pass lays two rows of six, from R + 12 to R + 19.5, at y 4.5 and -4. The hard second
    // pass lowers both by 1, to 3.5 and -5, and swaps which row is mirrored.
    const float shift = static_cast<float>(l);
    for (int i = 0; i < 6; ++i) {
      const float x = r.x + 12 + 1.5f * static_cast<float>(i);
      if (!SpawnIteration(model, Vector2(x, 4.5f - shift), p, l == 0, Turn(0))) co_return;
      if (!SpawnIteration(model, Vector2(x, -4.0f - shift), p, l != 0, Turn(0))) co_return;
    }
    co_await NextFrame();
  }
  co_await NextFrame();
}

// Places a single member, and the difficulty changes nothing. The spot is random around the
// camera, from 3 units behind its x to 8 ahead and up to 4 above or below the middle.
Task PatternManager::PatCreate_Wall_01(Pattern p, int) {
  const Ref<GameObject> model = RandomModel(hunterEnemyList);
  if (hunterEnemyList.empty()) co_return;
  const float u = Random::Range(-3.0f, 8.0f), v = Random::Range(-4.0f, 4.0f);
  const bool mirror = Random::Range(0, 2) == 1;
  if (!SpawnIteration(model, Vector2(CameraX() + u, v), p, mirror, Turn(0))) co_return;
  co_await NextFrame();
}

// Like Wall_01 but with a hammer model and a fixed spot at the camera's x on the middle line; only
// the model and the mirroring are drawn.
Task PatternManager::PatCreate_Wall_02(Pattern p, int) {
  const Ref<GameObject> model = RandomModel(hammerEnemyList);
  if (hammerEnemyList.empty()) co_return;
  const bool mirror = Random::Range(0, 2) == 1;
  if (!SpawnIteration(model, Vector2(CameraX(), 0), p, mirror, Turn(0))) co_return;
  co_await NextFrame();
}
