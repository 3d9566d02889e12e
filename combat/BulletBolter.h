// The Bolter's cannon: its emitters stream particles while the turret fires, each particle
// that strikes a ship deals one hit (critical by the talent's chance), and only the first
// cannon of a run plays the shot sound.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ParticleSystem;
struct ParticleMainModule;

class BulletBolter : public Component {
  GAME_COMPONENT(BulletBolter)
public:
  float damageMultiplier = 1;
  // Cannons created since the last reset of the weapons' counters.
  static inline int bolterCount = 0;
  static inline int exploCount = 0;
  bool disableSound = false;
  Ref<ParticleSystem> particleBullet;
  // The main settings of `particleBullet` (none while it has no system).
  ParticleMainModule* particleMain();
  // The turret's rotation about z in degrees, less 90.
  float angleTurret = 0;
  // The cannon's emitters (set in its template).
  std::vector<Ref<ParticleSystem>> allParticlesArray;
  Ref<ParticleSystem> smallExplosion;
  TaskHandle routineBulletSound;

  // Counts the cannon; from the second one on it stays quiet.
  void Awake() override;
  // Turns the particles' start rotation with the turret.
  void Update() override;
  // A particle struck `other`: one hit on its ship, if it has one.
  void OnParticleCollision(GameObject& other) override;

  void FireBolter();
  void StopBolter();

  // "BolterShot" every 0.12 - 0.01 x bolterCount scaled seconds (one frame at least).
  Task PlayBulletSound();
  // The hit of a random draw r in 0..99: critical when critChance >= r.
  static float HitAmount(float damage, float critChance, int r);
};
