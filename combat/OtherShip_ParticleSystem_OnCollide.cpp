/*
 * Feeds a gun's particle collisions to the damage methods of whatever they struck, and keeps the
 * start rotation of its new particles in line with a heading transform. Init comes first, because
 * it stores the damage, heading and bypass flag that the later callbacks read. Each collision
 * callback refills the shared event buffer and its count, then corveitParticle decides which of
 * the two hit paths reads them. The remaining methods are called by name from animation clips and
 * drive sounds, extra particle systems and the run's combo state.
 */
#include "combat/OtherShip_ParticleSystem_OnCollide.h"

#include <cstring>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/Ship_Behaviour.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ArcadeGameManager.h"

GAME_OPERATION(OtherShip_ParticleSystem_OnCollide, CallBeamShake);
GAME_OPERATION(OtherShip_ParticleSystem_OnCollide, CallAudioSpecialBeam);
GAME_OPERATION(OtherShip_ParticleSystem_OnCollide, CallStopAudioSpecialBeam);
GAME_OPERATION(OtherShip_ParticleSystem_OnCollide, CallParticleSystem);
GAME_OPERATION(OtherShip_ParticleSystem_OnCollide, SpecialBeamingComboCount);

void OtherShip_ParticleSystem_OnCollide::FetchSystem() {
  if (!selfPS) selfPS = GetComponent<ParticleSystem>();
}

ParticleMainModule* OtherShip_ParticleSystem_OnCollide::particleMain() {
  FetchSystem();
  ParticleSystem* ps = selfPS.get();
  return ps ? &ps->main : nullptr;
}

void OtherShip_ParticleSystem_OnCollide::Init(Ship_Behaviour* _parentSP, int _newDamages, int _counter, float _delay) {
  parentShipRef = _parentSP;
  FetchSystem();
  if (corveitParticle) {
    // Without an owner a drone gun has no heading, and Update then leaves the particles' rotation
    // alone.
    refTransform = _parentSP ? &_parentSP->transform() : nullptr;
  } else {
    refTransform = &transform();
    // Successive guns are staggered by their index: counter 3 with a delay of 0.05 starts 0.15 s
    // late. Drone guns keep the delay already set on their system.
    if (ParticleSystem* ps = selfPS.get()) ps->main.startDelay = static_cast<float>(_counter) * _delay;
  }
  // The flag is copied here, so a later change on the owner reaches this gun only through another
  // Init.
  bypassDef = _parentSP && _parentSP->shouldBypassEnergyShield;
  damage = static_cast<float>(_newDamages);
}

void OtherShip_ParticleSystem_OnCollide::Update() {
  if (!shouldRotate) return;
  ParticleSystem* ps = selfPS.get();
  Transform* heading = refTransform.get();
  if (!ps || !heading || !ps->isPlaying()) return;
  // Most guns keep their heading from frame to frame: the angle is worked out again only
  // when the rotation changes.
  const Quaternion rotation = heading->rotation();
  // The comparison is bytewise and exact, so even a tiny turn counts as a change. headingKnown_
  // forces the first calculation, when heading_ holds nothing seen yet.
  if (!headingKnown_ || std::memcmp(&rotation, &heading_, sizeof(Quaternion)) != 0) {
    heading_ = rotation;
    headingKnown_ = true;
    // The sign is flipped and degrees become radians: a heading of 90 degrees gives about -1.57.
    startRotation_ = -rotation.eulerAngleZ() * kDegToRad;
  }
  ps->main.startRotation = startRotation_;
}

void OtherShip_ParticleSystem_OnCollide::OnParticleCollision(GameObject& other) {
  FetchSystem();
  ParticleSystem* ps = selfPS.get();
  if (!ps) return;
  numberOfCollision = ps->GetCollisionEvents(other, collisionEvents);
  if (corveitParticle)
    HitEnemy(other);
  else
    HitPlayerOrShield(other);
}

void OtherShip_ParticleSystem_OnCollide::HitPlayerOrShield(GameObject& other) {
  if (auto* ship = other.GetComponent<Player_Stat>()) {
    for (int i = 0; i < numberOfCollision; ++i) {
      // The effect is handed over before the damage because TakeDamage plays the stored explosion
      // during that same call.
      if (ParticleSystem* effect = gunExplosion.get()) ship->LastPSToInstantiate(effect);
      ship->TakeDamage(damage, collisionEvents[static_cast<size_t>(i)].intersection, bypassDef, 0);
    }
    return;
  }
  auto* drone = other.GetComponent<Drone_Stat>();
  if (!drone) return;
  // A drone without a repair shield on its weapon object lets the particles through.
  GameObject* weapon = drone->aux_Objects.empty() ? nullptr : drone->aux_Objects[0].get();
  auto* shield = weapon ? weapon->GetComponent<CorveitShield_OtherWeapon>() : nullptr;
  if (!shield) return;
  // Damage counts per contact: three events at damage 4 make three calls of 4.
  for (int i = 0; i < numberOfCollision; ++i) shield->DroneShieldDamage(damage);
}

void OtherShip_ParticleSystem_OnCollide::HitEnemy(GameObject& other) {
  auto* ship = other.GetComponent<Ship_Behaviour>();
  if (!ship) return;
  TreeConverter* talents = TreeConverter::instance.get();
  // Without the talent object both factors are 1, so drone hits keep their base damage.
  const float collection = talents ? talents->collecBonusDrone : 1.0f;
  const float special = talents ? talents->baseRateSPECIAL : 1.0f;
  for (int i = 0; i < numberOfCollision; ++i) ship->TakeDamage(damage * collection, Vector3::zero(), false, special);
}

// --- the special beam's clips ---------------------------------------------------------------

void OtherShip_ParticleSystem_OnCollide::CallBeamShake() { CallAudioSpecialBeam(); }

void OtherShip_ParticleSystem_OnCollide::CallAudioSpecialBeam() {
  StartTask(kSpecialBeamSoundTask, SpecialBeamSound());
}

void OtherShip_ParticleSystem_OnCollide::CallStopAudioSpecialBeam() { StopTask(kSpecialBeamSoundTask); }

void OtherShip_ParticleSystem_OnCollide::CallParticleSystem() {
  for (const Ref<ParticleSystem>& ref : psToPlay)
    if (ParticleSystem* ps = ref.get()) ps->Play();
}

void OtherShip_ParticleSystem_OnCollide::SpecialBeamingComboCount(int isBeaming) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (!run) return;
  // Values other than 1 and 0 change nothing. On 0 the flag is already down when IncreaseCombo
  // runs.
  if (isBeaming == 1) {
    run->isSpecialBeaming = true;
  } else if (isBeaming == 0) {
    run->isSpecialBeaming = false;
    run->IncreaseCombo(true);
  }
}

Task OtherShip_ParticleSystem_OnCollide::SpecialBeamSound() {
  // The impact sounds once, then the beam sound starts at once and repeats. The loop has no exit
  // of its own, so the clip must call CallStopAudioSpecialBeam to end it.
  AudioManager::Play("SpecialBeamImpact");
  for (;;) {
    AudioManager::Play("SpecialBeam");
    co_await WaitSeconds(kSpecialBeamSoundPeriod);
  }
}
