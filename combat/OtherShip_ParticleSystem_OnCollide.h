// One particle gun of a non-player battery: it turns its new particles with its heading and
// turns each particle collision into a hit. An enemy's particles hurt the player's ship and
// the drones' repair shields; a drone's particles hurt enemies. It also carries the hooks of
// the drones' special-beam clips.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/particles/ParticleCollisionEvent.h"

class ParticleSystem;
struct ParticleMainModule;
class Ship_Behaviour;
class Transform;

class OtherShip_ParticleSystem_OnCollide : public Component {
  GAME_COMPONENT(OtherShip_ParticleSystem_OnCollide)
public:
  static constexpr const char kSpecialBeamSoundTask[] = "SpecialBeamSound";
  // Degrees to radians, as the start rotation wants them.
  static constexpr float kDegToRad = 0.017453292f;
  // The special beam's sound repeats this often (scaled seconds).
  static constexpr float kSpecialBeamSoundPeriod = 0.1f;

  // New particles turn with the gun.
  bool shouldRotate = true;
  // Hit effect handed to the player's ship.
  Ref<ParticleSystem> gunExplosion;
  std::vector<ParticleCollisionEvent> collisionEvents;
  int numberOfCollision = 0;
  Ref<ParticleSystem> selfPS;
  // The particles belong to a companion drone and hurt enemies; otherwise to an enemy.
  bool corveitParticle = false;
  // Damage per collision event.
  float damage = 0;
  // The transform whose heading turns the particles.
  Ref<Transform> refTransform;
  Ref<Ship_Behaviour> parentShipRef;
  // Hits bypass the player's defences.
  bool bypassDef = false;
  // Systems the special beam's clips play.
  std::vector<Ref<ParticleSystem>> psToPlay;

  // Arms the gun for its owner: damage, heading reference and, for an enemy gun, its start
  // delay `_counter` x `_delay`.
  void Init(Ship_Behaviour* _parentSP, int _newDamages, int _counter, float _delay);
  // The gun's particle system's main settings (none before it is fetched).
  ParticleMainModule* particleMain();

  void Update() override;
  void OnParticleCollision(GameObject& other) override;

  // Bound to the special beam's clips.
  void CallBeamShake();
  void CallAudioSpecialBeam();
  void CallStopAudioSpecialBeam();
  void CallParticleSystem();
  // 1: the special beam runs; 0: it ended, which closes the combo.
  void SpecialBeamingComboCount(int isBeaming);

private:
  // The heading's rotation last seen by Update and the start rotation it gave.
  Quaternion heading_;
  float startRotation_ = 0;
  bool headingKnown_ = false;

  void FetchSystem();
  void HitPlayerOrShield(GameObject& other);
  void HitEnemy(GameObject& other);
  Task SpecialBeamSound();
};
