/*
 * Ties a life bar to a ship and keeps it at the ship's position. HealthBarDisplay asks the run
 * display for a bar when the ship has none, then passes the share of life to UpdateBar, which
 * reveals the bar and starts the following. Ship and bar refer to each other, so DetachHealthBar
 * clears both sides before giving the object back.
 */
#include "run/HealthBarScript.h"

#include "combat/Ship_Behaviour.h"
#include "core/GaugeSprite.h"
#include "core/StorageManager.h"
#include "hub/IdleGameManager.h"
#include "platform/Transform.h"
#include "run/ArcadeUIManager.h"

void HealthBarScript::HealthBarDisplay(Ship_Behaviour* shipToAssign) {
  if (IdleGameManager::instance || !shipToAssign) return;
  if (!shipToAssign->healthBarInstance)
    if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->AssignHealthBar(shipToAssign);
  HealthBarScript* bar = shipToAssign->healthBarInstance.get();
  if (!bar) return;
  const float max = shipToAssign->maxLifePoints;
  // A ship without a positive maximum shows an empty bar rather than a division by zero.
  bar->UpdateBar(max > 0 ? shipToAssign->lifePoints / max : 0);
}

void HealthBarScript::GetHealthBar(HealthBarScript* newHealthBar, Ship_Behaviour* shipToAssign) {
  if (shipToAssign) shipToAssign->healthBarInstance = newHealthBar;
}

void HealthBarScript::Awake() {
  selfGauge = GetComponent<GaugeSprite>();
  // The order of the children matters: background first, fill second. With fewer than two, both
  // references stay empty and later steps skip them.
  if (gameObject()->childCount() > 1) {
    backGroundGO = gameObject()->GetChild(0);
    fillGO = gameObject()->GetChild(1);
  }
}

void HealthBarScript::OnEnable() {
  // Both parts stay hidden until the first UpdateBar.
  if (GameObject* back = backGroundGO.get()) back->SetActive(false);
  if (GameObject* fill = fillGO.get()) fill->SetActive(false);
}

void HealthBarScript::Update() {
  Ship_Behaviour* enemy = enemyToDisplay.get();
  if (!enemy) {
    DetachHealthBar();
    return;
  }
  // While the ship is disabled or inactive the bar stays where it was.
  if (shouldFollow && enemy->enabled() && enemy->gameObject()->activeInHierarchy())
    transform().SetPosition(enemy->transform().position());
}

void HealthBarScript::AttachHealthBar(Ship_Behaviour* enemy) { enemyToDisplay = enemy; }

void HealthBarScript::UpdateBar(float percent) {
  shouldFollow = true;
  if (GameObject* back = backGroundGO.get(); back && !back->activeSelf()) back->SetActive(true);
  if (GameObject* fill = fillGO.get(); fill && !fill->activeSelf()) fill->SetActive(true);
  if (GaugeSprite* gauge = selfGauge.get()) gauge->UpdateGauge(percent, 1);
}

void HealthBarScript::DetachHealthBar() {
  // The ship may have been given another bar through GetHealthBar; that link must survive.
  if (Ship_Behaviour* enemy = enemyToDisplay.get(); enemy && enemy->healthBarInstance.get() == this)
    enemy->healthBarInstance = nullptr;
  enemyToDisplay = nullptr;
  shouldFollow = false;
  // Refilled before its return, so the gauge does not keep the last ship's level.
  if (GaugeSprite* gauge = selfGauge.get()) gauge->UpdateGauge(1, 1);
  StorageManager::NewDestroy(gameObject(), 0);
}
