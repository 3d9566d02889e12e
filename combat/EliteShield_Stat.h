// One of the four shield generators of a shield elite. While any stands the elite takes no
// damage; a generator that falls weakens the elite's shield, switches its parts off and stays
// down until the elite's next activation.
#pragma once
#include "combat/Ship_Behaviour.h"
#include "platform/Ref.h"

class CircleCollider2D;
class Enemy_Stat;
class MeshRenderer;

class EliteShield_Stat : public Ship_Behaviour {
  GAME_COMPONENT(EliteShield_Stat)
public:
  // The shield elite it protects, set by the elite on activation.
  Ref<Enemy_Stat> parentShip;
  Ref<MeshRenderer> selfMeshRend;
  Ref<CircleCollider2D> selfColl;
  // The last hit after multipliers.
  float totalDamageCalculation = 0;

  // A generator's life in a biome of `biomeLevel`: its initial life, times level x 3 from
  // level 2 on.
  static float LifeForLevel(float initLife, int biomeLevel);

  // Fetches its renderer and colliders.
  void Awake() override;
  // Standing again, with full life for the current biome.
  void OnEnable() override;
  // The player's weapons' rule for every hit (drone hits too); at 0 life it falls.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // Switches its renderer, its collider and its child's collider on.
  void Enablation();

private:
  void FetchParts();
  void SwitchParts(bool on);
  Ref<CircleCollider2D> childColl_;
};
