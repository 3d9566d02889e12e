// The Laser's beam: its emitters stream while the turret fires; it counts consecutive touches
// of the same object, and from the 41st in a row its hits are raised by the intensity talent.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class LineRenderer;
class ParticleSystem;
struct ParticleMainModule;
class Ship_Behaviour;

class BulletLaser : public Component {
  GAME_COMPONENT(BulletLaser)
public:
  static constexpr const char kSoundTask[] = "PlaySoundLaser";
  // The touch in a row (counted from 0) from which the intensity talent applies.
  static constexpr int kIntensityIteration = 40;

  float damageMultiplier = 1;
  Ref<LineRenderer> laserLR;
  Ref<GameObject> previousRoundCollidedShip;
  // 1, or the intensity talent after a long run of touches.
  float multiplier = 1;
  int layerM = 0;
  Ref<Ship_Behaviour> enemyTarget;
  // The beam's emitters (set in its template).
  std::vector<Ref<ParticleSystem>> psToEnable;
  // The main settings of the emitters of `psToEnable` still there, in order.
  std::vector<ParticleMainModule*> psMain();
  // Lasers created since the last reset of the weapons' counters.
  static inline int laserCount = 0;
  bool disableAudio = false;
  TaskHandle enemyTargetRoutine;
  // Consecutive touches of the same object, from 0.
  int iteration = 0;

  // Counts the laser; from the second one on it stays quiet.
  void Awake() override;
  void OnParticleCollision(GameObject& other) override;

  void Fire();
  void StopFire();
  // Replaces the wait on the previous target by one on `target`.
  void FollowTarget(Ship_Behaviour* target);
  // Counts one touch of `touched` and returns the factor of its hit.
  float CountTouch(GameObject& touched);

  Task UpdateEnemyPositionCall();
  Task PlaySoundLaser();
};
