#include "content/DroneContent.h"

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/SphereCollider.h"

namespace DroneContent {
namespace {

// A battery of particle guns; its guns are the non-player weapons' content.
GameObject* BuildGun(const char* name) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<ParticleSystem_Otherweapon>();
  return root;
}

// The bubble: its look, its body against enemy fire and its sphere against rammers, all off
// until the drone raises it.
GameObject* BuildShield(const char* name) {
  GameObject* root = GameObject::Create(name);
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
const TemplateRegistration kBeamTemplate(kBeam, [] { return BuildGun(kBeam); });
const TemplateRegistration kAlphaBeamTemplate(kAlphaBeam, [] { return BuildGun(kAlphaBeam); });

}  // namespace
}  // namespace DroneContent
