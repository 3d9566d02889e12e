/*
 * Builds a row of particle guns from child positions and plays them together. InitWeaponSystem
 * must run before Launch, which otherwise finds an empty gunList and plays nothing. Later calls
 * re-arm the guns already in the list.
 */
#include "combat/ParticleSystem_Otherweapon.h"

#include "combat/Ship_Behaviour.h"

#include <algorithm>

#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/WorldGenManager.h"

void ParticleSystem_Otherweapon::InitWeaponSystem(Ship_Behaviour* _parentSP, int _damage, int /*_mirrored*/) {
  parentShip = _parentSP;
  // One lost entry drops the whole list, which sends the call into BuildGuns below. This also lets
  // the loop further down use the entries without a null test.
  if (std::any_of(gunList.begin(), gunList.end(), [](const Ref<ParticleSystem>& gun) { return !gun; }))
    gunList.clear();
  if (gunList.empty()) {
    BuildGuns(_damage);
    return;
  }
  // The index sets the start delay. Muzzle effects sit behind the guns in the list, and entries
  // without a handler are passed over.
  for (size_t i = 0; i < gunList.size(); ++i)
    if (auto* handler = gunList[i]->GetComponent<OtherShip_ParticleSystem_OnCollide>())
      handler->Init(_parentSP, _damage, static_cast<int>(i), delay);
}

void ParticleSystem_Otherweapon::BuildGuns(int damage) {
  GameObject* gunTemplate = overrideWeapon.get();
  if (!gunTemplate) {
    WorldGenManager* level = WorldGenManager::instance.get();
    gunTemplate = level ? level->defaultEnemyWeapon.get() : nullptr;
  }
  if (!gunTemplate) {
    Log::Warn("ParticleSystem_Otherweapon on '", gameObject()->name(),
              "': no gun template (no overrideWeapon and no level generator's default gun); the battery is not armed");
    return;
  }
  // The gun positions are the battery's children as they are now; guns made below join them.
  std::vector<GameObject*> positions;
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* child = gameObject()->GetChild(i);
    // A gun left from an earlier arming is not a gun position.
    if (!child->GetComponent<ParticleSystem>()) positions.push_back(child);
  }
  // At the default step of 0.05 the third gun has index 2 and starts 0.1 s late.
  for (size_t i = 0; i < positions.size(); ++i) {
    GameObject* gun = Instantiate(gunTemplate, gameObject());
    gun->transform().SetLocalPosition(positions[i]->transform().localPosition());
    gun->transform().SetLocalRotation(positions[i]->transform().localRotation());
    if (auto* handler = gun->GetComponent<OtherShip_ParticleSystem_OnCollide>())
      handler->Init(parentShip.get(), damage, static_cast<int>(i), delay);
    gunList.push_back(gun->GetComponent<ParticleSystem>());
  }
  // Effects are appended after all the guns, so the guns keep indices 0 upward and get the same
  // delays when re-armed.
  if (GameObject* effect = launchEffect.get()) {
    for (GameObject* position : positions) {
      GameObject* copy = Instantiate(effect, gameObject());
      copy->transform().SetLocalPosition(position->transform().localPosition());
      gunList.push_back(copy->GetComponent<ParticleSystem>());
    }
  }
}

void ParticleSystem_Otherweapon::Launch(Ship_Behaviour*, Ship_Behaviour*, Transform*) {
  for (const Ref<ParticleSystem>& gun : gunList)
    if (ParticleSystem* ps = gun.get()) ps->Play();
}
