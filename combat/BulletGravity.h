// The gravity well: switched on for 0.45 s on a target, it pulls the enemies inside its radius
// together, holding their formation movement while they are in it.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Collider2D;
class Enemy_Stat;
class ParticleSystem;

class BulletGravity : public Component {
  GAME_COMPONENT(BulletGravity)
public:
  static constexpr float kOnSeconds = 0.45f;
  static constexpr const char kTimerTask[] = "Timer";

  Ref<ParticleSystem> psGravity;
  Ref<ParticleSystem> circleGravity;
  // The enemies inside, each let go exactly once.
  std::vector<Ref<Enemy_Stat>> inside;

  // Radius from the talents, off the turret under the level's holder, the circle's size.
  void Setup();
  // Switched on: the off timer and the pull.
  void OnEnable() override;
  // Switched off: every enemy inside is let go at once.
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // An enemy being parked leaves every well it is in at once, so its next life starts clean.
  static void EnemyParked(Enemy_Stat& enemy);
  // Takes hold of an enemy (its formation held, its body dynamic) or lets it go (kinematic,
  // at rest, formation carried on from where it was dragged to).
  static void Hold(Enemy_Stat& enemy);
  static void LetGo(Enemy_Stat& enemy);

private:
  Task Timer();
  void Release(Enemy_Stat& enemy);
  // The wells that are on.
  static inline std::vector<Ref<BulletGravity>> liveWells;
};
