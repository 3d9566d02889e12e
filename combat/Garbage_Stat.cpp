/*
 * Debris pays out currency as it is absorbed and goes back to the pool once emptied. A touch plays
 * the beam effect and then takes the same absorb path as the bound clips, which credits the run if
 * there is one and the save otherwise. The first start records the full amount, and later
 * activations refill from it.
 */
#include "combat/Garbage_Stat.h"

#include "combat/CorveitAbsorbScript.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "run/ArcadeGameManager.h"
#include "run/TouchOffers.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(Garbage_Stat, GarbageCollect);
GAME_OPERATION(Garbage_Stat, AbsorbGarbage);

void Garbage_Stat::Awake() {
  Ship_Behaviour::Awake();
  TouchOffers::Add(*this);
}

void Garbage_Stat::OnDestroy() { TouchOffers::Remove(*this); }

void Garbage_Stat::Start() {
  if (started_) return;
  started_ = true;
  maxGarbageValue = GarbageValue;
}

void Garbage_Stat::OnEnable() {
  // Before the first start the recorded maximum is still 0, and restoring it would empty the
  // debris.
  if (started_) GarbageValue = maxGarbageValue;
  const float a = static_cast<float>(Random::Range(0, 180));
  const float b = static_cast<float>(Random::Range(0, 180));
  const float c = static_cast<float>(Random::Range(0, 180));
  transform().SetRotation(Quaternion::Euler(a, b, c));
}

void Garbage_Stat::GarbageCollect() { StorageManager::NewDestroy(gameObject(), 0); }

void Garbage_Stat::AbsorbGarbage(int absorbValue) {
  GarbageValue -= absorbValue;
  const bool emptied = GarbageValue <= 0;
  // With an initial value of 10 and 3 left, absorbing 5 leaves -2 and credits 10, not 3 or 5.
  const int credit = emptied ? initGarbageValue : absorbValue;
  const bool currencyA = ressourceType == GarbageType::RessourceA;
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
    (currencyA ? run->resourceACollected : run->resourceBCollected) += credit;
  } else if (currencyA) {
    SavableManager::SetCurrencyA(SavableManager::CurrencyA() + credit);
  } else {
    SavableManager::SetCurrencyB(SavableManager::CurrencyB() + credit);
  }
  if (emptied) GarbageCollect();
}

void Garbage_Stat::TouchAbsorb() {
  // AbsorbGarbage has no such test: on emptied debris it would credit the whole initial value
  // again.
  if (!gameObject()->activeInHierarchy() || GarbageValue <= 0) return;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  // The beam is optional and comes before the absorb, which may send this debris to the pool.
  if (GameObject* beam = absorbBeam.get(); beam && ship) {
    GameObject* made = StorageManager::NewInstantiate(beam, transform().position(), Quaternion::identity(), WorldGenManager::TMPObjects());
    if (auto* effect = made ? made->GetComponent<CorveitAbsorbScript>() : nullptr) effect->StartOrientation(this, ship);
  }
  AbsorbGarbage(absorbPerTouch);
}
