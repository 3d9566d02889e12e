// The Linker (Flak): no projectile; once per target selection it links the enemies of the
// shoot order, and from then on every hit on one linked enemy is dealt again to all of them.
#pragma once
#include <vector>

#include "combat/WeaponGlobal.h"

class BulletFlak;

class WeaponFlak : public WeaponGlobal {
  GAME_COMPONENT(WeaponFlak)
public:
  Ref<GameObject> newBullet;
  Ref<BulletFlak> bulletFlak;
  // Flak weapons set up since the last reset of the weapons' counters.
  static inline int linkerCount = 0;
  // A link shot may be fired in the current selection (one for all Flak weapons).
  static inline bool canReshoot = true;
  // The link set, in link order.
  static inline std::vector<Ref<GameObject>> linkedEnemies;

  void Setup() override;
  // The selection's one link shot, if it is still to be fired.
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // The end of the shoot phase allows the next selection's shot.
  void StopFire(bool endPhase) override;

  // `damage` to every member of the link set as it stands now, each once, the hit one too.
  static void DamageRetribution(float damage);
  // A killed enemy leaves the link set.
  static void Unlink(const GameObject* enemy);
  // Forgets the link set, the line and the markers and allows the next shot: the run has
  // ended or its scene is going.
  static void ForgetRun();
};
