// The hub controller's rating request: shown once per pending request, never again after
// the player opened the store page.
#include "core/SavableManager.h"
#include "hub_ui/HubPanelCalls.h"
#include "hub_ui/UIManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Operations.h"

namespace {
const bool kResets = [] {
  Engine::AddResetHook([] { UIManager::shouldCallRating = false; });
  return true;
}();
}  // namespace

void UIManager::CallRating() {
  shouldCallRating = false;
  Log::Info("UI: Rating called");
  if (SavableManager::SavableState() && SavableManager::HasRatedApp()) return;
  HubPanelCalls::CallHelp(14);
}

void UIManager::ReviewAndroid() {
  if (SavableManager::SavableState()) SavableManager::SetHasRatedApp(true);
  CloseHelp();
  Application::OpenURL(storePageURL);
}

GAME_OPERATION(UIManager, ReviewAndroid);
