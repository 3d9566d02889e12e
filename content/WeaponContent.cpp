#include "content/WeaponContent.h"

#include "combat/BulletBolter.h"
#include "combat/BulletLaser.h"
#include "combat/GameLayers.h"
#include "content/WeaponTableFile.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"

namespace WeaponContent {
namespace {

// A stream along the emitter's local +y (the turret's aim once mounted), striking enemy hulls,
// with the numbers of its entry in the weapon table.
ParticleSystem* AddStream(GameObject* object) {
  const WeaponStream numbers = WeaponTableFile::Find(object->name());
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->main.duration = 0.1f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = numbers.lifetime;
  ps->main.startSpeed = numbers.speed;
  ps->main.startSize = numbers.size;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = numbers.rate;
  ps->shape.shapeType = ParticleSystemShapeType::Cone;
  ps->shape.angle = numbers.angle;
  ps->shape.radius = 0.02f;
  ps->shape.rotation = Vector3(-90, 0, 0);
  ps->collision.enabled = true;
  ps->collision.collidesWith = GameLayers::kTurretShotMask;
  ps->collision.lifetimeLoss = 1;
  ps->collision.sendCollisionMessages = true;
  return ps;
}

const TemplateRegistration kBolter(kBolterCannon, [] {
  GameObject* cannon = GameObject::Create(kBolterCannon);
  ParticleSystem* stream = AddStream(cannon);
  auto* bullet = cannon->AddComponent<BulletBolter>();
  bullet->allParticlesArray = {stream};
  return cannon;
});

const TemplateRegistration kLaser(kLaserBeam, [] {
  GameObject* beam = GameObject::Create(kLaserBeam);
  ParticleSystem* stream = AddStream(beam);
  auto* bullet = beam->AddComponent<BulletLaser>();
  bullet->laserLR = beam->AddComponent<LineRenderer>();
  bullet->psToEnable = {stream};
  return beam;
});

}  // namespace

std::string BulletTemplateName(int index) {
  switch (index) {
    case 0:
    case 8: return kBolterCannon;
    case 2:
    case 10: return kLaserBeam;
    default: return "";
  }
}

}  // namespace WeaponContent
