// An area burst: the electromagnetic pulse that ends a run, the radioactive burst, the elite
// bomb's burst, the chain burst and the critical burst. Every enemy (and shootable weapon) it
// touches takes a share of its maximum life or more than all of it. Its clips play the
// effect, the sound and the light flash, and end the run for the pulse and the radioactive one.
#pragma once
#include "platform/Component.h"
#include "platform/Task.h"

class Collider2D;

class EliteBurst : public Component {
  GAME_COMPONENT(EliteBurst)
public:
  enum class BurstType { IEMBurst = 0, RadioActiveBurst = 1, EliteBombBurst = 2, EliteChainBurst = 3, EnemyCritBurst = 4 };
  static constexpr const char kLifetimeTask[] = "NewDestroyRoutine";

  // Set on the template; nothing reads it.
  float radius = 0;
  BurstType burstType = BurstType::IEMBurst;

  // What one contact deals to a target of `maxLife` before the target's own rule: half of it
  // for a chain burst, a fifth for a critical burst, all of it + 10 for the others.
  static float Amount(BurstType type, float maxLife);

  // A chain or critical burst gets its collider back and lives 2 s.
  void OnEnable() override;
  // The pulse follows the ship's model.
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Bound to the bursts' clips.
  void DestroySelf();
  void PlayParticleSystem();
  void CallFlashLightWorldGen();
  void CallEndGame();
  void CallBurstSound();
  void CallRadioactiveEnd();

private:
  Task NewDestroyRoutine();
  void SetCollider(bool on);
};
