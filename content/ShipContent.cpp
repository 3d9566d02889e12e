#include "content/ShipContent.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/Drone_Stat.h"
#include "combat/GameLayers.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TurretScript.h"
#include "combat/TurretsLocation.h"
#include "content/DroneContent.h"
#include "content/DroneTableFile.h"
#include "content/WeaponContent.h"
#include "core/ParticleRotation_Utility.h"
#include "core/ShadowFollowScript.h"
#include "core/TrailSpriteScript.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace ShipContent {
namespace {

// A flat quad, its left half and right half on the two palette cells of a recolouring.
std::shared_ptr<Mesh> Quad(const std::string& name, float width, float height) {
  auto mesh = std::make_shared<Mesh>(name);
  float w = width * 0.5f, h = height * 0.5f;
  mesh->SetVertices({Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(-w, h, 0), Vector3(w, h, 0)});
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  mesh->SetUVs(0, {Vector2(0.1f, 0.1f), Vector2(0.9f, 0.1f), Vector2(0.1f, 0.9f), Vector2(0.9f, 0.9f)});
  return mesh;
}

ParticleSystem* AddEffect(GameObject* parent, const std::string& name, bool loop, float duration) {
  GameObject* object = GameObject::Create(name, parent);
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->main.loop = loop;
  ps->main.duration = duration;
  ps->main.playOnAwake = false;
  return ps;
}

GameObject* AddShadow(GameObject* parent, const std::string& sprite) {
  GameObject* shadow = GameObject::Create("Shadow", parent);
  shadow->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  shadow->AddComponent<ShadowFollowScript>();
  return shadow;
}

// The ship's speed trail: a streak behind the hull, hidden until the ship flies.
void AddSpeedTrail(GameObject* parent) {
  GameObject* trail = GameObject::Create(kSpeedTrail, parent);
  trail->transform().SetLocalPosition(Vector3(-1.4f, 0, 0.05f));
  // Its sprite lies along the track: the trail's y scale stretches it backwards.
  GameObject* streak = GameObject::Create(kSpeedTrailSprite, trail);
  streak->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  auto* sprite = streak->AddComponent<SpriteRenderer>();
  sprite->SetSprite(kSpeedTrailSprite);
  sprite->SetEnabled(false);
  trail->AddComponent<TrailSpriteScript>()->ruptureTreshold = kSpeedTrailThreshold;
}

// The exhausts' particle sequence.
constexpr uint32_t kDecorationSeed = 0xE2A057;

// A drone's exhaust: a thin stream behind it whose particles start turned the way it faces.
void AddExhaust(GameObject* parent) {
  GameObject* exhaust = GameObject::Create(kDroneExhaust, parent);
  exhaust->transform().SetLocalPosition(Vector3(0, -0.35f, 0.05f));
  auto* ps = exhaust->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.playOnAwake = true;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.3f;
  ps->main.startSpeed = 0.5f;
  ps->main.startSize = 0.15f;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 20.0f;
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.05f;
  // A sequence of its own: a decoration takes no seed from the run's other systems.
  ps->randomSeed = kDecorationSeed;
  exhaust->AddComponent<ParticleRotation_Utility>();
}

Rigidbody2D* AddFlyingBody(GameObject* object, float drag) {
  auto* body = object->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  body->SetDrag(drag);
  return body;
}

// --- hull models ---------------------------------------------------------------------

struct HullData {
  float atk, def, spec;
  float length, width;
};
// The first three are the original models; the later skins cost more and fly a little
// stronger (each stat between 0.4 and 0.8, the range of the hangar's gauges).
constexpr HullData kHulls[kHullCount] = {
    {0.5f, 0.5f, 0.5f, 2.0f, 1.0f},     // SHSK01 the starter: balanced
    {0.6f, 0.4f, 0.5f, 2.4f, 0.9f},     // SHSK02 long gunship
    {0.4f, 0.6f, 0.6f, 1.8f, 1.4f},     // SHSK03 heavy frigate
    {0.55f, 0.45f, 0.65f, 2.2f, 0.8f},  // SHSK04 slim racer
    {0.6f, 0.55f, 0.5f, 2.1f, 1.1f},    // SHSK05 escort
    {0.65f, 0.4f, 0.65f, 2.3f, 1.0f},   // SHSK06 raider
    {0.7f, 0.45f, 0.55f, 2.6f, 0.8f},   // SHSK07 lance
    {0.5f, 0.55f, 0.7f, 1.9f, 1.3f},    // SHSK08 wide research hull
    {0.45f, 0.75f, 0.55f, 1.8f, 1.5f},  // SHSK09 armoured guard
    {0.7f, 0.5f, 0.6f, 2.4f, 1.0f},     // SHSK10 strike fighter
    {0.55f, 0.6f, 0.7f, 2.0f, 1.2f},    // SHSK11 all-rounder
    {0.75f, 0.5f, 0.6f, 2.5f, 0.9f},    // SHSK12 gun runner
    {0.55f, 0.8f, 0.55f, 2.0f, 1.6f},   // SHSK13 fortress
    {0.7f, 0.5f, 0.75f, 2.3f, 0.85f},   // SHSK14 stealth dart
    {0.65f, 0.65f, 0.7f, 2.2f, 1.2f},   // SHSK15 flagship
    {0.75f, 0.75f, 0.6f, 2.8f, 1.4f},   // SHSK16 capital ship
    {0.6f, 0.6f, 0.8f, 2.1f, 1.1f},     // SHSK17 long-range explorer
    {0.8f, 0.55f, 0.6f, 2.5f, 0.85f},   // SHSK18 interceptor
    {0.6f, 0.8f, 0.65f, 2.2f, 1.5f},    // SHSK19 picket
    {0.8f, 0.75f, 0.75f, 3.0f, 1.5f},   // SHSK20 dreadnought
};

GameObject* BuildHull(int number) {
  const HullData& data = kHulls[number];
  GameObject* hull = GameObject::Create(kHullPrefix + std::to_string(number));
  hull->AddComponent<MeshFilter>()->SetSharedMesh(Quad("Hull_" + std::to_string(number), data.length, data.width));
  auto* location = hull->AddComponent<TurretsLocation>();
  location->shipAtkMultiplier = data.atk;
  location->shipDefMultiplier = data.def;
  location->shipSpecMultiplier = data.spec;
  const float x = data.length * 0.25f, y = data.width * 0.35f;
  // Slots 0 to 5: two forward, two aft, the spine, the tail.
  location->turretsLocations = {Vector3(x, y, -0.1f),  Vector3(x, -y, -0.1f), Vector3(-x, y, -0.1f),
                                Vector3(-x, -y, -0.1f), Vector3(0, 0, -0.2f),  Vector3(-2 * x, 0, -0.1f)};
  location->trailsLocations = {Vector3(-data.length * 0.5f, y * 0.5f, 0), Vector3(-data.length * 0.5f, -y * 0.5f, 0)};
  location->shadowModel = "ShipShadow_" + std::to_string(number);
  return hull;
}

// Every hull model's template, "Hull_0".."Hull_19".
const bool kHullsRegistered = [] {
  for (int i = 0; i < kHullCount; ++i) Templates::Register(kHullPrefix + std::to_string(i), [i] { return BuildHull(i); });
  return true;
}();

// --- small templates -----------------------------------------------------------------

const TemplateRegistration kTurretTemplate(kTurret, [] {
  // No children of its own: a weapon's projectile object becomes its child 0.
  GameObject* turret = GameObject::Create(kTurret);
  turret->AddComponent<MeshFilter>();
  turret->AddComponent<MeshRenderer>()->SetMaterialName("Palette");
  turret->AddComponent<TurretScript>();
  return turret;
});

const TemplateRegistration kTrailTemplate(kTrail, [] {
  GameObject* trail = GameObject::Create(kTrail);
  auto* renderer = trail->AddComponent<TrailRenderer>();
  renderer->SetTime(0.4f);
  return trail;
});

const TemplateRegistration kImpactTemplate(kShieldImpact, [] {
  GameObject* impact = GameObject::Create(kShieldImpact);
  AddEffect(impact, "ImpactEffect", false, 0.3f);
  return impact;
});

const TemplateRegistration kExplosionTemplate(kHitExplosion, [] {
  GameObject* explosion = GameObject::Create(kHitExplosion);
  auto* ps = explosion->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  return explosion;
});

// --- the ship --------------------------------------------------------------------------

const TemplateRegistration kShipTemplate(kShip, [] {
  GameObject* root = GameObject::Create(kShip);
  AddFlyingBody(root, 0);
  root->SetLayer(GameLayers::kPlayer);
  auto* collider = root->AddComponent<CircleCollider2D>();
  collider->SetIsTrigger(true);
  collider->SetRadius(0.6f);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("PlayerShip");

  // Child 0 shows the hull and carries the trails; its child 0 is the turret carrier.
  GameObject* mesh = GameObject::Create("ShipMesh", root);
  auto* filter = mesh->AddComponent<MeshFilter>();
  mesh->AddComponent<MeshRenderer>()->SetMaterialName("Palette");
  GameObject* carrier = GameObject::Create(SpaceShipManager::kTurretsName, mesh);
  auto* location = carrier->AddComponent<TurretsLocation>();
  GameObject* shadow = AddShadow(root, "ShipShadow_0");

  auto* ship = root->AddComponent<Player_Stat>();
  ship->playerMeshFilter = filter;
  ship->playerTurretLocation = location;
  ship->playerShadowRenderer = shadow->GetComponent<SpriteRenderer>();
  AddSpeedTrail(root);
  ship->burningShip = AddEffect(root, "BurningShip", true, 1);
  ship->damageAura = AddEffect(mesh, "DamageAura", true, 1);
  ship->healingAura = AddEffect(mesh, "HealingAura", true, 1);
  ship->chainAura = AddEffect(mesh, "ChainAura", true, 1);
  ship->speedBurstPS = {AddEffect(mesh, "SpeedBurstTop", false, 0.5f), AddEffect(mesh, "SpeedBurstBottom", false, 0.5f)};
  ship->energyShieldImpactModel = Templates::Get(kShieldImpact);
  ship->maxAmountOfImpacts = 10;
  GameObject* explosion = Templates::Get(kHitExplosion);
  ship->psExplosion = explosion ? explosion->GetComponent<ParticleSystem>() : nullptr;
  return root;
});

// --- drones ----------------------------------------------------------------------------

// A drone template: its kind and its main and alternate weapons; its numbers are data.
struct DroneData {
  const char* kind;
  const char* mainWeapon;
  const char* altWeapon;
};

GameObject* BuildDrone(const char* name, const DroneData& data) {
  const DroneNumbers numbers = DroneTableFile::Find(name);
  GameObject* root = GameObject::Create(name);
  root->SetLayer(GameLayers::kDrone);  // the layer enemy fire strikes
  // Drones steer by torque, so their bodies turn.
  Rigidbody2D* body = AddFlyingBody(root, numbers.drag);
  body->SetFreezeRotation(false);
  body->SetAngularDrag(4);
  root->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  root->AddComponent<Animator>()->SetRuntimeAnimatorController("Drone");
  GameObject* mesh = GameObject::Create("DroneMesh", root);  // child 0 carries the weapons
  mesh->AddComponent<MeshFilter>();
  mesh->AddComponent<MeshRenderer>()->SetMaterialName("Palette");
  AddShadow(root, "DroneShadow_0");
  AddExhaust(root);
  auto* drone = root->AddComponent<Drone_Stat>();
  drone->droneType = data.kind;
  drone->radius = numbers.radius;
  drone->timerMainAction = numbers.timerMainAction;
  drone->magnetismPower = numbers.magnetismPower;
  drone->timerActionEffect = 5;
  // [0] main weapon, [1] beam of a normal ship, [2] alternate weapon, [3] beam of an alpha ship.
  drone->aux_Objects = {Templates::Get(data.mainWeapon), Templates::Get(DroneContent::kBeam),
                        Templates::Get(data.altWeapon), Templates::Get(DroneContent::kAlphaBeam)};
  return root;
}

const TemplateRegistration kAttackDroneTemplate(kAttackDrone, [] {
  return BuildDrone(kAttackDrone, {"Attack", DroneContent::kGun, DroneContent::kBonusGun});
});
const TemplateRegistration kRepairDroneTemplate(kRepairDrone, [] {
  return BuildDrone(kRepairDrone, {"Recover", DroneContent::kShield, DroneContent::kBonusShield});
});

// --- the manager -------------------------------------------------------------------------

const TemplateRegistration kManagerTemplate(kManager, [] {
  GameObject* root = GameObject::Create(kManager);
  auto* manager = root->AddComponent<SpaceShipManager>();
  for (int i = 0; i < kDroneSkinCount; ++i) {
    manager->dronesSkinList.push_back(Quad("DroneSkin_" + std::to_string(i), 0.8f, 0.5f));
    manager->dronesShadowList.push_back("DroneShadow_" + std::to_string(i));
  }
  static const char* const kWeapons[] = {"Bolter", "Fuser", "Laser", "Rocket", "Gravity",
                                         "Cluster", "Flak", "Beam", "None"};
  for (const char* weapon : kWeapons) manager->turretMeshList.push_back(Quad(std::string("Turret_") + weapon, 0.4f, 0.2f));
  // The weapons' projectile templates; a weapon not built yet has an empty entry.
  for (int i = 0; i < WeaponContent::kBulletListSize; ++i) {
    const std::string bullet = WeaponContent::BulletTemplateName(i);
    manager->bulletList.push_back(bullet.empty() ? nullptr : Templates::Get(bullet));
  }
  GameObject* turret = Templates::Get(kTurret);
  manager->turretModel = turret ? turret->GetComponent<TurretScript>() : nullptr;
  GameObject* ship = Templates::Get(kShip);
  manager->spaceShip = ship ? ship->GetComponent<Player_Stat>() : nullptr;
  manager->corvetteAttack = Templates::Get(kAttackDrone);
  manager->corvetteRepair = Templates::Get(kRepairDrone);
  for (int i = 0; i < kHullCount; ++i)
    manager->spaceShipInformationsList.push_back(Templates::Get(kHullPrefix + std::to_string(i)));
  manager->trailToAttach = Templates::Get(kTrail);
  const DroneTableFile::Table& drones = DroneTableFile::Default();
  manager->DroneAttackPosition = drones.DroneAttackPosition;
  manager->DroneShieldPosition = drones.DroneShieldPosition;
  manager->DroneAttackPositionIdle = drones.DroneAttackPositionIdle;
  manager->DroneShieldPositionIdle = drones.DroneShieldPositionIdle;
  manager->isAlpha = false;
  return root;
});

}  // namespace

GameObject* AddEnergyShieldList() { return GameObject::Create("EnergyShieldList"); }

}  // namespace ShipContent
