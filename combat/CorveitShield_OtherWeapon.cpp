/*
 * Counts the hits on a raised bubble and switches its look and its colliders together. Raising
 * refills the count; the hit that empties it lowers the bubble first and then starts the owning
 * drone's recharge. Ramming enemies go through the same count as other hits. Creation and
 * destruction keep the shared list of shields up to date.
 */
#include "combat/CorveitShield_OtherWeapon.h"

#include "combat/Drone_Stat.h"
#include "combat/Enemy_Stat.h"
#include "combat/SpaceShipManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/SphereCollider.h"

void CorveitShield_OtherWeapon::Awake() {
  // Those whose objects went without their destruction hooks (an engine reset) leave too.
  std::erase_if(awake_, [](const Ref<CorveitShield_OtherWeapon>& s) { return !s; });
  awake_.emplace_back(this);
  selfPS = GetComponent<ParticleSystem>();
  selfCol = GetComponent<CircleCollider2D>();
  selfSphere = GetComponent<SphereCollider>();
}

void CorveitShield_OtherWeapon::OnDestroy() {
  std::erase_if(awake_, [this](const Ref<CorveitShield_OtherWeapon>& s) { return !s || s.get() == this; });
}

void CorveitShield_OtherWeapon::Update() {
  if (isCorvette) return;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  GameObject* mesh = ships ? ships->spaceShipMeshGO.get() : nullptr;
  if (mesh) transform().SetPosition(mesh->transform().position());
}

void CorveitShield_OtherWeapon::SwitchBody(bool on) {
  if (CircleCollider2D* body = selfCol.get()) body->SetEnabled(on);
  if (SphereCollider* sphere = selfSphere.get()) sphere->SetEnabled(on);
}

void CorveitShield_OtherWeapon::ActivateShieldComp() {
  currentLifePoint = shieldLifePoint;
  if (ParticleSystem* bubble = selfPS.get()) {
    bubble->main.loop = true;
    bubble->Play();
  }
  SwitchBody(true);
}

void CorveitShield_OtherWeapon::DesactivateShieldComp() {
  // Only the loop is ended, so the running effect plays out, while the colliders go off at once
  // and stop meeting anything.
  if (ParticleSystem* bubble = selfPS.get()) bubble->main.loop = false;
  SwitchBody(false);
}

void CorveitShield_OtherWeapon::DroneShieldDamage(float) {
  if (!isCorvette) return;
  // With 2 hits left, the first leaves 1 and returns early; the second reaches 0 and breaks the
  // shield.
  currentLifePoint -= 1;
  if (currentLifePoint > 0) return;
  DesactivateShieldComp();
  if (Drone_Stat* drone = attachedCorveit.get()) drone->RecoverCoolDown();
}

void CorveitShield_OtherWeapon::OnTriggerEnter3D(Component& other) {
  if (!isCorvette) return;
  Enemy_Stat* enemy = other.gameObject()->GetComponent<Enemy_Stat>();
  if (!enemy) return;
  enemy->TakeDamage(kRamDamage, Vector3::zero(), false, 0);
  // The ram costs the shield one hit like any other, whatever the 20 dealt to the enemy.
  DroneShieldDamage(kRamDamage);
}
