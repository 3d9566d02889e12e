// The hub loaded as a player finds it (a fresh record in a sandboxed device), for the tests
// of the star map, the mission choice and the launch.
#pragma once
#include "core/CanvasScript.h"
#include "hub/MissionTracker.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hub/LoaderTestFixture.h"

class StarMapTest : public HubLoadingTest {
protected:
  // A loaded hub with a record (currency C given); the star map open.
  UIManager* OpenMap(float currencyC = 100) {
    UseRecord(0, "AUTO01");
    SavableManager::SetCurrencyC(currencyC);
    Loader* loader = LoadHub();
    for (int i = 0; i < 400 && loader && !loader->loadingFinished(); ++i) Step();
    UIManager* ui = UIManager::instance.get();
    if (ui) ui->OpenZoneSelection();
    return ui;
  }
  static MapButtonScript* Button(const std::string& mission) {
    const Ref<MapButtonScript>* b = MapButtonScript::_mapDict.Find(mission);
    return b ? b->get() : nullptr;
  }
  static MissionDetails* Mission(const std::string& name) { return MissionTracker::instance->GetMissionByName(name); }
  static void Complete(const std::string& name, std::vector<bool> flags) { Mission(name)->objectivesSuccess = flags; }
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  template <class C>
  static bool Shown(const Ref<C>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  static bool GoShown(const UIManager& ui) { return ui.toBattleButton->gameObject()->activeSelf(); }
};
