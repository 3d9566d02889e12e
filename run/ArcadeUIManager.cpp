#include "run/ArcadeUIManager.h"

#include "core/GaugeSprite.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

void ArcadeUIManager::Awake() { ClaimSingleton(instance, this); }

void ArcadeUIManager::UpdateHealthBar(float percent) {
  if (GaugeSprite* gauge = healthBarGauge.get()) gauge->UpdateGauge(percent, 1);
}

void ArcadeUIManager::DisplayRedScreen(bool enableRedScreen) {
  Log::Info("Red Screen:", enableRedScreen ? "True" : "False");
  if (GameObject* red = redScreenGO.get()) red->SetActive(enableRedScreen);
}
