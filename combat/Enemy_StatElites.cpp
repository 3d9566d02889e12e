// The elites' own behaviours of Enemy_Stat: the set-up on activation by kind, the shield
// elite's generators, the drone elite's escorts, the healer's regeneration and the
// damage-measuring elite's figures.
#include "combat/Enemy_Stat.h"

#include "combat/EliteShield_Stat.h"
#include "core/StorageManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(Enemy_Stat, ElteHealerRegenCall);

namespace {

// The damage-measuring figures belong to one game session.
const bool kResets = [] {
  // These figures are static and outlive the ships, so a hook zeroes them. Were the running flag
  // left set, GlobalSecondsCount would return at once in the next session and start no count.
  Engine::AddResetHook([] {
    Enemy_Stat::averageSharedDPS = 0;
    Enemy_Stat::secondToDPS = 0;
    Enemy_Stat::secondTimerIsRunning = false;
  });
  return true;
}();

GameObject* Aux(const std::vector<Ref<GameObject>>& aux, size_t index) {
  return index < aux.size() ? aux[index].get() : nullptr;
}

// The shield elite: entry 5 carries the circle collider that is off while the shield stands,
// entry 6 is the shield's visible object, entries 1 to 4 the generators.
constexpr size_t kShieldCore = 5;
constexpr size_t kShieldObject = 6;

void ShowShield(const std::vector<Ref<GameObject>>& aux, bool standing) {
  if (GameObject* shield = Aux(aux, kShieldObject)) shield->SetActive(standing);
  if (GameObject* core = Aux(aux, kShieldCore))
    if (auto* circle = core->GetComponent<CircleCollider2D>()) circle->SetEnabled(!standing);
}

}  // namespace

void Enemy_Stat::SetUpElite() {
  switch (EnemyType) {
    case EnemyTypeList::EliteShield:
      // A pooled ship can return with the count its last life ran down to, so it starts again at
      // 4, one for each of entries 1 to 4.
      elite5IsKillable = 4;
      ShowShield(aux_Objects, true);
      for (size_t i = 1; i <= 4; ++i) {
        GameObject* generator = Aux(aux_Objects, i);
        auto* shield = generator ? generator->GetComponent<EliteShield_Stat>() : nullptr;
        if (!shield) continue;
        shield->parentShip = this;
        shield->Enablation();
      }
      break;
    case EnemyTypeList::EliteDrone:
      GenerateEliteCorvettes();
      break;
    case EnemyTypeList::EliteHeal:
      // The flag stays with the pooled ship, so a false left from an earlier life is undone here.
      eliteHealShouldDrop = true;
      break;
    case EnemyTypeList::EliteDPSMetter:
      StartTask(kDPSTask, DPSMetter());
      GlobalSecondsCount();
      break;
    default:
      break;
  }
}

void Enemy_Stat::WeakenElite5() {
  elite5IsKillable -= 1;
  // From 4, the fourth call reaches 0 and drops the shield; a further call goes below 0 and leaves
  // it down.
  if (elite5IsKillable <= 0) ShowShield(aux_Objects, false);
}

// --- the drone elite's escorts -----------------------------------------------------------------

void Enemy_Stat::GenerateEliteCorvettes() { StartTask(kEscortTask, GenerateEliteDronesEnum()); }

// It waits before each escort, so they appear about 0.1, 0.2, 0.3 and 0.4 s after the start. A
// missing template ends the whole series.
Task Enemy_Stat::GenerateEliteDronesEnum() {
  for (const Vector2& offset : kEscortOffsets) {
    co_await WaitSeconds(kEscortStep);
    WorldGenManager* level = WorldGenManager::instance.get();
    GameObject* model = level ? level->eliteCorvetteAddModel.get() : nullptr;
    if (!model) {
      Log::Warn("Enemy_Stat: no escort template (the level generator's eliteCorvetteAddModel); the drone elite has no escort");
      co_return;
    }
    // Read anew after each wait, so an escort is placed by where the carrier is now: with it at
    // (10, 2), the first goes to (9, 3.5).
    const Vector3 base = shipParent ? shipParent->transform().position() : transform().position();
    GameObject* escort = StorageManager::NewInstantiate(model, Vector3(base.x + offset.x, base.y + offset.y, base.z),
                                                        Quaternion::identity(), WorldGenManager::enemyList.get());
    GameObject* body = escort && escort->childCount() > 0 ? escort->GetChild(0) : nullptr;
    if (auto* ship = body ? body->GetComponent<Enemy_Stat>() : nullptr)
      ship->InitEnemyStat(maxLifePoints / 2, damage, ressourceAQty);
  }
}

// --- the healer ---------------------------------------------------------------------------------

void Enemy_Stat::ElteHealerRegenCall() {
  StopTask(kHealerTask);
  StartTask(kHealerTask, HealerRegen());
}

Task Enemy_Stat::HealerRegen() {
  // Fixed when the task starts: with 800 maximum life each step heals 10, about 200 a second. A
  // later change of the maximum counts only after a restart.
  const float amount = maxLifePoints * kHealerShare;
  while (!isExploding) {
    co_await WaitSeconds(kHealerStep);
    // The ship may have begun to explode during the wait.
    if (isExploding) break;
    TakeDamage(-amount, Vector3::zero(), false, 0);
  }
}

// --- the damage-measuring elite ------------------------------------------------------------------

void Enemy_Stat::GlobalSecondsCount() {
  // The flag is shared by all ships, so a second elite of this kind leaves the running count
  // alone.
  if (secondTimerIsRunning) return;
  secondTimerIsRunning = true;
  StartTask(kSecondsTask, SecondCountEnum());
}

Task Enemy_Stat::DPSMetter() {
  int seconds = 0;
  float total = 0;
  float record = lifePoints;
  for (;;) {
    co_await WaitSeconds(1);
    const float loss = record - lifePoints;
    // Life falling from 500 to 470 gives a loss of 30; rising from 500 to 520 gives -20, and that
    // second enters neither the time nor the total.
    if (loss > -1) {
      seconds += 1;
      total += loss;
      averageSharedDPS += total / static_cast<float>(seconds);
    }
    co_await NextFrame();
    record = lifePoints;
  }
}

Task Enemy_Stat::SecondCountEnum() {
  secondToDPS = 0;
  while (gameObject()->activeInHierarchy()) {
    co_await WaitSeconds(1);
    secondToDPS += 1;
  }
}
