#include "content/DroneContent.h"

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/GameLayers.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "content/EnemyWeaponContent.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/SphereCollider.h"

namespace DroneContent {
namespace {

// A battery of one particle gun along the drone's heading, firing the drones' particles (the
// special beam's gun streams them while the battery is out of the pool).
GameObject* BuildGun(const char* name, const char* gun = EnemyWeaponContent::kDroneGun) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<ParticleSystem_Otherweapon>()->overrideWeapon = Templates::Get(gun);
  GameObject::Create("GunPosition", root);
  return root;
}

// The bubble: its look, its body against enemy fire and its sphere against rammers, all off
// until the drone raises it.
GameObject* BuildShield(const char* name) {
  GameObject* root = GameObject::Create(name);
  root->SetLayer(GameLayers::kDrone);  // enemy fire reaches it
  auto* bubble = root->AddComponent<ParticleSystem>();
  bubble->main.playOnAwake = false;
  bubble->main.duration = 1;
  auto* body = root->AddComponent<CircleCollider2D>();
  body->SetRadius(kShieldRadius);
  body->SetIsTrigger(true);
  body->SetEnabled(false);
  auto* sphere = root->AddComponent<SphereCollider>();
  sphere->SetRadius(kShieldRadius);
  sphere->SetEnabled(false);
  root->AddComponent<CorveitShield_OtherWeapon>();
  return root;
}

const TemplateRegistration kGunTemplate(kGun, [] { return BuildGun(kGun); });
const TemplateRegistration kBonusGunTemplate(kBonusGun, [] { return BuildGun(kBonusGun); });
const TemplateRegistration kShieldTemplate(kShield, [] { return BuildShield(kShield); });
const TemplateRegistration kBonusShieldTemplate(kBonusShield, [] { return BuildShield(kBonusShield); });
const TemplateRegistration kBeamTemplate(kBeam, [] { return BuildGun(kBeam, EnemyWeaponContent::kDroneBeamGun); });
const TemplateRegistration kAlphaBeamTemplate(kAlphaBeam, [] {
  return BuildGun(kAlphaBeam, EnemyWeaponContent::kDroneBeamGun);
});

}  // namespace
}  // namespace DroneContent
