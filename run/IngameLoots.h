// A pickup of the run: health globes (also the tutorial's), the mission globe that needs
// twenty touches, and the four chests, collected the moment they appear. A touch collects
// a globe; its animation's events play its particles and return it to the pool.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Transform;

enum class LootType { HealthGlobe = 0, ChestC = 1, ChestR = 2, ChestE = 3, ChestL = 4, HealthGlobeTuto = 5, MissionGlobe = 6 };

class IngameLoots : public Component {
  GAME_COMPONENT(IngameLoots)
public:
  static constexpr int kMissionTouches = 20;

  LootType lootType = LootType::HealthGlobe;
  // The globe's own collider (globes only; chests have none).
  Ref<CircleCollider2D> circleCol;
  // Entry 0 always; 1 to 3 optional.
  std::vector<Ref<ParticleSystem>> partSystem;
  // Entry 0: the mission globe's progress bar, scaled on x.
  std::vector<Ref<Transform>> missionGlobeBar;
  int missionLootCounter = 0;

  void Awake() override;
  void OnDestroy() override;
  // Spawned from the pool: a globe waits for its touch, a chest is collected at once.
  void OnEnable() override;

  // A touch on the pickup.
  void CallLoot();
  void CallHealthLoot();
  void CallMissionLoot();
  void Loot();

  // Animation events.
  void DestroyOnEndAnim();
  void PlayPartSystem();
  void StopPartSystem();
  void PlayThirdPartSystem();
  void HealthGlobeSound();

  // The chest pickup of a drop: about 85 % common, 10 % rare, 4 % epic, 1 % legendary.
  static GameObject* RandomChest();
  // The template's rarity for a roll r of [0, 100].
  static LootType ChestForRoll(float r);

private:
  bool IsGlobe() const;
  void SetColliderEnabled(bool on);
  void SetBar(float fraction);
  void Trigger(const char* name);
  ParticleSystem* Part(size_t i) const;
};
