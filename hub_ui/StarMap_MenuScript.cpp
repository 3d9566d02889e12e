/*
 * Keeps the star map's buttons, daily mission and link lines up to date. Current reaches the map
 * through UIManager, so it gives null until that controller exists and holds one. ConnectLine
 * calls PreInstanstiateLine first, which makes relatedLiens as long as relatedMapButton; the two
 * lists are then read by the same index.
 */
#include "hub_ui/StarMap_MenuScript.h"

#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub_ui/HubLinks.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

StarMap_MenuScript* StarMap_MenuScript::Current() {
  return UIManager::instance ? UIManager::instance->starMapScript.get() : nullptr;
}

void StarMap_MenuScript::UpdateMissionButtons() {
  // Copy: a refresh never adds buttons, but the walk should not depend on it.
  std::vector<Ref<MapButtonScript>> buttons;
  for (const auto& [name, button] : MapButtonScript::_mapDict) buttons.push_back(button);
  for (const Ref<MapButtonScript>& button : buttons) {
    if (!button) continue;
    Log::Info("Updating Button");
    button->UpdateMapButton();
  }
}

void StarMap_MenuScript::SetDailyMissionAvaible(bool state) {
  if (MapButtonScript* daily = dailyMissionButton.get()) daily->UpdateDailyButton(state);
  // The countdown is computed once per call, so the text advances only when this is called again.
  if (Text* text = dailyMissionText.get())
    text->SetText(state ? TextManager::GetText("LINE_AVA") : UIManager::GetTimerText(HubLinks::DailyCountdown()));
}

void StarMap_MenuScript::DailyFirstCheck(bool state) {
  if (MapButtonScript* daily = dailyMissionButton.get()) daily->gameObject()->SetActive(state);
}

void StarMap_MenuScript::PreInstanstiateLine(MapButtonScript* startBut) {
  if (!startBut || !systemLinkImage) return;
  // Equal counts mean the lines are already built, so repeated calls create nothing. Any
  // difference destroys them all and builds one per related button.
  if (startBut->relatedLiens.size() == startBut->relatedMapButton.size()) return;
  for (const Ref<RectTransform>& line : startBut->relatedLiens)
    if (line) Destroy(line->gameObject());
  startBut->relatedLiens.clear();
  for (size_t i = 0; i < startBut->relatedMapButton.size(); ++i) {
    GameObject* line = Instantiate(systemLinkImage.get(), linkParent ? linkParent->gameObject() : nullptr);
    line->SetActive(true);
    startBut->relatedLiens.push_back(line->GetComponent<RectTransform>());
  }
}

void StarMap_MenuScript::ConnectLine(MapButtonScript* startBut, float scaleFactor) {
  if (!startBut) return;
  PreInstanstiateLine(startBut);
  // Written as a negation so that NaN, like zero and negative values, falls back to 1 and the
  // division below stays valid.
  if (!(scaleFactor > 0)) scaleFactor = 1;
  for (size_t i = 0; i < startBut->relatedMapButton.size() && i < startBut->relatedLiens.size(); ++i) {
    RectTransform* line = startBut->relatedLiens[i].get();
    const MapButtonScript* other = startBut->relatedMapButton[i].get();
    if (!line || !other) continue;
    const Vector3 from = startBut->transform().position();
    const Vector3 to = other->transform().position();
    line->transform().SetPosition(from);
    const Vector3 d(to.x - from.x, to.y - from.y, 0);
    // Two buttons at the same point give no direction, so the line keeps its rotation.
    if (d.magnitude() > 0) line->transform().SetRight(d);
    // World length is divided by the scale to get the rectangle's own units: from (0, 0) to (30,
    // 40) is 50, and at scale 2 the line is 25 wide and 20 thick.
    line->SetSizeDelta({d.magnitude() / scaleFactor, 20});
  }
}
