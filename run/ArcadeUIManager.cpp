#include "run/ArcadeUIManager.h"

#include <string>

#include "core/AudioManager.h"
#include "core/GaugeSprite.h"
#include "core/NotBuiltYet.h"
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

namespace {
constexpr const char* kWhat = "ArcadeUIManager (run display)";
std::string Flag(const char* call, bool on) { return std::string(call) + (on ? "(true)" : "(false)"); }
}  // namespace

void ArcadeUIManager::DisplayEliteButton(int n) {
  NotBuiltYet::Call("DisplayEliteButton(" + std::to_string(n) + ")", "ArcadeUIManager.DisplayEliteButton (run display)");
}

void ArcadeUIManager::SwitchPhaseIndicator(int phase) {
  phaseIndicator = phase;
  NotBuiltYet::Call("SwitchPhaseIndicator(" + std::to_string(phase) + ")", kWhat);
}

void ArcadeUIManager::SetBandeNoire(bool shown) {
  bandeNoire = shown;
  NotBuiltYet::Call(Flag("SetBandeNoire", shown), kWhat);
}

void ArcadeUIManager::DisplayPauseScreen(bool shown) {
  pauseScreenShown = shown;
  if (shown) AudioManager::Play("ContinueMenu");
  NotBuiltYet::Call(Flag("DisplayPauseScreen", shown), kWhat);
}

void ArcadeUIManager::DisplayUltraBeamGauge(bool shown) { NotBuiltYet::Call(Flag("DisplayUltraBeamGauge", shown), kWhat); }
