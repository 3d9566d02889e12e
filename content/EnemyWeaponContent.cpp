#include "content/EnemyWeaponContent.h"

#include "combat/Enemy_Stat.h"
#include "combat/EnemyBeam_OtherWeapon.h"
#include "combat/GameLayers.h"
#include "combat/Garbage_Stat.h"
#include "combat/Heal_OtherWeapon.h"
#include "combat/ImpactEnergyShield.h"
#include "combat/Laser_OtherWeapon.h"
#include "combat/Mine_Stat.h"
#include "combat/Missile_OtherWeapon.h"
#include "combat/MouseColliderEnemyScript.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Recover_OtherWeapon.h"
#include "combat/TargetableWeapon_Stat.h"
#include "content/EnemyWeaponTableFile.h"
#include "content/RunObjectContent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace EnemyWeaponContent {
namespace {

float N(const char* name, const char* key) { return EnemyWeaponTableFile::Number(name, key); }

ParticleSystem* Effect(const char* name) {
  GameObject* effect = Templates::Get(name);
  return effect ? effect->GetComponent<ParticleSystem>() : nullptr;
}

// A gun: a short cone burst along its local +y, each particle one hit on what it strikes.
GameObject* BuildGun(const char* name, bool drone, bool stream = false) {
  GameObject* root = GameObject::Create(name);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.loop = stream;
  ps->main.playOnAwake = stream;
  ps->main.duration = N(name, "cycle");
  ps->main.startLifetime = N(name, "lifetime");
  ps->main.startSpeed = N(name, "speed");
  ps->main.startSize = N(name, "size");
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.SetBursts({{0, static_cast<int>(N(name, "particles"))}});
  ps->shape.shapeType = ParticleSystemShapeType::Cone;
  ps->shape.angle = N(name, "angle");
  ps->shape.radius = 0.05f;
  ps->shape.rotation = Vector3(-90, 0, 0);  // the cone's +z onto the gun's +y
  ps->collision.enabled = true;
  ps->collision.collidesWith = drone ? GameLayers::kDroneGunMask : GameLayers::kEnemyGunMask;
  auto* handler = root->AddComponent<OtherShip_ParticleSystem_OnCollide>();
  handler->corveitParticle = drone;
  return root;
}

const TemplateRegistration kEnemyGunTemplate(kEnemyGun, [] { return BuildGun(kEnemyGun, false); });
const TemplateRegistration kDroneGunTemplate(kDroneGun, [] { return BuildGun(kDroneGun, true); });
// The drones' special beam: a stream whose clip ("DroneUltraBeam") holds the run's beaming
// flag for as long as it fires, plays its hum, lights its flare as the beam strikes at full
// strength, and closes the combo when it ends.
const TemplateRegistration kDroneBeamGunTemplate(kDroneBeamGun, [] {
  GameObject* root = BuildGun(kDroneBeamGun, true, true);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController(kDroneBeamController);
  GameObject* flare = RunObjectContent::BuildEffect(kDroneBeamFlare, 0.4f, 16);
  // A sequence of its own: the flare takes no seed from the run's other systems.
  flare->GetComponent<ParticleSystem>()->randomSeed = 0xF1A4E;
  flare->SetParent(root, false);
  root->GetComponent<OtherShip_ParticleSystem_OnCollide>()->psToPlay.push_back(flare->GetComponent<ParticleSystem>());
  return root;
});

const TemplateRegistration kLaserMuzzleTemplate(kLaserMuzzle, [] { return RunObjectContent::BuildEffect(kLaserMuzzle, 0.3f, 6); });

const TemplateRegistration kImpactShieldTemplate(kImpactEnergyShield, [] {
  GameObject* root = GameObject::Create(kImpactEnergyShield);
  root->AddComponent<SpriteRenderer>()->SetSprite("EnergyShieldImpact");
  root->AddComponent<ImpactEnergyShield>()->energyShieldColor = Color(0.3f, 0.8f, 1);
  return root;
});

const TemplateRegistration kLaserTemplate(kLaser, [] {
  GameObject* root = GameObject::Create(kLaser);
  root->AddComponent<LineRenderer>()->SetPositionCount(2);
  auto* laser = root->AddComponent<Laser_OtherWeapon>();
  // The aiming ray must find the launcher's own hull at its start.
  laser->enemyLayerRay = GameLayers::Mask(GameLayers::kEnemy);
  laser->impactEnergyShield = Templates::Get(kImpactEnergyShield)->GetComponent<ImpactEnergyShield>();
  laser->startPartSys = Effect(kLaserMuzzle);
  return root;
});

const TemplateRegistration kMissileExplosionTemplate(kMissileExplosion, [] {
  return RunObjectContent::BuildEffect(kMissileExplosion, 0.5f, 15);
});

const TemplateRegistration kMissileTemplate(kMissile, [] {
  GameObject* root = GameObject::Create(kMissile);
  root->SetLayer(GameLayers::kEnemyShot);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetMass(N(kMissile, "mass"));
  rb->SetInertia(N(kMissile, "inertia"));  // turns of a few hundred degrees a second
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(N(kMissile, "radius"));
  circle->SetIsTrigger(true);
  // The missile flies along its up axis; its picture points right (+x), so it is drawn on a
  // child turned a quarter to the left. The child only draws.
  GameObject* picture = GameObject::Create(kMissilePicture, root);
  picture->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  picture->AddComponent<SpriteRenderer>()->SetSprite(kMissile);
  auto* missile = root->AddComponent<Missile_OtherWeapon>();
  missile->speed = N(kMissile, "speed");
  missile->damage = N(kMissile, "damage");
  missile->initSpread = N(kMissile, "initSpread");
  missile->explosionMissile = Effect(kMissileExplosion);
  return root;
});

GameObject* LoopingEffect(const char* name, float rate) {
  GameObject* root = RunObjectContent::BuildEffect(name, 1.0f, 0);
  auto* ps = root->GetComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->emission.rateOverTime = rate;
  return root;
}

const TemplateRegistration kBeamLoadingTemplate(kBeamLoading, [] { return LoopingEffect(kBeamLoading, 30); });
const TemplateRegistration kBeamEffectTemplate(kBeamEffect, [] { return LoopingEffect(kBeamEffect, 120); });

const TemplateRegistration kBeamTemplate(kBeam, [] {
  GameObject* root = GameObject::Create(kBeam);
  auto* beam = root->AddComponent<EnemyBeam_OtherWeapon>();
  beam->timer = N(kBeam, "timer");
  beam->counter = N(kBeam, "counter");
  beam->particleSystemLoading = Templates::Get(kBeamLoading);
  beam->particleSystemBeam = Templates::Get(kBeamEffect);
  return root;
});

const TemplateRegistration kHealTemplate(kHealCircle, [] {
  GameObject* root = RunObjectContent::BuildEffect(kHealCircle, N(kHealCircle, "duration"), 30);
  root->SetLayer(GameLayers::kEnemyShot);
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(N(kHealCircle, "radius"));
  circle->SetIsTrigger(true);
  auto* heal = root->AddComponent<Heal_OtherWeapon>();
  // Enemy hulls only: an enemy heal never reaches the player's ship.
  heal->contactFilter.SetLayerMask(GameLayers::kEnemyHealMask);
  return root;
});

const TemplateRegistration kTetherTemplate(kTether, [] {
  GameObject* root = LoopingEffect(kTether, 60);
  auto* ps = root->GetComponent<ParticleSystem>();
  ps->shape.shapeType = ParticleSystemShapeType::Box;
  ps->main.startSpeed = 0.0f;
  ps->main.startLifetime = 0.2f;
  root->AddComponent<Recover_OtherWeapon>();
  return root;
});

const TemplateRegistration kMineExplosionTemplate(kMineExplosion, [] {
  return RunObjectContent::BuildEffect(kMineExplosion, 0.6f, 20);
});

// A ship of the run that the player's weapons strike: enemy layer, kinematic body, trigger.
GameObject* BuildTarget(const char* name, float radius) {
  GameObject* root = GameObject::Create(name);
  root->SetLayer(GameLayers::kEnemy);
  root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
  root->AddComponent<SpriteRenderer>()->SetSprite(name);
  return root;
}

const TemplateRegistration kMineTemplate(kMine, [] {
  GameObject* root = BuildTarget(kMine, N(kMine, "radius"));
  auto* mine = root->AddComponent<Mine_Stat>();
  mine->initLifePoints = N(kMine, "life");
  mine->mineExplosionPS = Effect(kMineExplosion);
  return root;
});

// A weapon pod left along the track: the finger picks it by its touch collider and the
// turrets shoot it down.
const TemplateRegistration kShootableTemplate(kShootableWeapon, [] {
  GameObject* root = BuildTarget(kShootableWeapon, N(kShootableWeapon, "radius"));
  root->AddComponent<TargetableWeapon_Stat>()->initLifePoints = N(kShootableWeapon, "life");
  // A torpedo-like pod, its nose toward the ship.
  root->GetComponent<SpriteRenderer>()->SetEnabled(false);
  GameObject* pod = GameObject::Create("Pod", root);
  pod->transform().SetLocalRotation(Quaternion::Euler(0, 0, 180));
  pod->AddComponent<SpriteRenderer>()->SetSprite(kShootableWeapon);
  GameObject* touch = GameObject::Create("TouchCollider", root);
  touch->SetLayer(GameLayers::kEnemyTouch);
  auto* circle = touch->AddComponent<CircleCollider2D>();
  circle->SetRadius(N(kShootableWeapon, "touchRadius"));
  circle->SetIsTrigger(true);
  touch->AddComponent<MouseColliderEnemyScript>();
  return root;
});

// Debris drifting along the track: a pickup that each touch absorbs a share of.
GameObject* BuildDebris(const char* name, Garbage_Stat::GarbageType type) {
  GameObject* root = GameObject::Create(name);
  root->SetLayer(GameLayers::kPickup);
  auto* circle = root->AddComponent<CircleCollider2D>();
  circle->SetRadius(N(name, "radius"));
  circle->SetIsTrigger(true);
  // Three facets at right angles: however its activation turns it, the crystal shows a face.
  root->AddComponent<SpriteRenderer>()->SetSprite(name);
  for (const Vector3& turn : {Vector3(90, 0, 0), Vector3(0, 90, 0)}) {
    GameObject* facet = GameObject::Create("Facet", root);
    facet->transform().SetLocalRotation(Quaternion::Euler(turn.x, turn.y, turn.z));
    facet->AddComponent<SpriteRenderer>()->SetSprite(name);
  }
  auto* debris = root->AddComponent<Garbage_Stat>();
  debris->initGarbageValue = static_cast<int>(N(name, "initValue"));
  debris->GarbageValue = static_cast<int>(N(name, "value"));
  debris->absorbPerTouch = static_cast<int>(N(name, "touchAbsorb"));
  debris->ressourceType = type;
  debris->absorbBeam = Templates::Get(RunObjectContent::kAbsorbBeam);
  return root;
}

const TemplateRegistration kDebrisATemplate(kDebrisA, [] { return BuildDebris(kDebrisA, Garbage_Stat::GarbageType::RessourceA); });
const TemplateRegistration kDebrisBTemplate(kDebrisB, [] { return BuildDebris(kDebrisB, Garbage_Stat::GarbageType::RessourceB); });

const char* PooledTemplate(const std::string& weapon) {
  if (weapon == "Laser") return kLaser;
  if (weapon == "Missile") return kMissile;
  if (weapon == "Beam") return kBeam;
  if (weapon == "Heal") return kHealCircle;
  if (weapon == "Tether") return kTether;
  if (weapon == "Mine") return kMine;
  return nullptr;
}

}  // namespace

GameObject* BuildBattery(GameObject* parent, int guns) {
  GameObject* battery = GameObject::Create("Weapon", parent);
  battery->AddComponent<ParticleSystem_Otherweapon>();
  for (int i = 0; i < guns; ++i) {
    GameObject* position = GameObject::Create("GunPosition_" + std::to_string(i), battery);
    const float across = guns > 1 ? -0.3f + 0.6f * static_cast<float>(i) / static_cast<float>(guns - 1) : 0.0f;
    position->transform().SetLocalPosition(Vector3(-0.5f, across, 0));
    position->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));  // +y down the track (-x)
  }
  return battery;
}

void Arm(GameObject* carrier, const std::string& weapon, int guns) {
  GameObject* body = carrier && carrier->childCount() > 0 ? carrier->GetChild(0) : nullptr;
  auto* enemy = body ? body->GetComponent<Enemy_Stat>() : nullptr;
  if (!enemy || weapon.empty() || weapon == "None") return;
  GameObject* equipment = nullptr;
  if (weapon == "Gun") {
    equipment = BuildBattery(body, guns);
  } else if (const char* name = PooledTemplate(weapon)) {
    equipment = Templates::Get(name);  // an inactive template, fired or dropped as pooled copies
  } else {
    Log::Warn("EnemyWeaponContent: unknown weapon '", weapon, "' for '", carrier->name(), "'; it is unarmed");
    return;
  }
  if (enemy->aux_Objects.empty()) enemy->aux_Objects.resize(1);
  enemy->aux_Objects[0] = equipment;
}

}  // namespace EnemyWeaponContent
