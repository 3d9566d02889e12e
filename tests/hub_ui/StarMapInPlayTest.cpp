// The star map as a player taps it: a locked mission says which mission to finish first,
// named as the map's own button names it.
#include <gtest/gtest.h>

#include <string>

#include "core/SavableManager.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/MapButtonScript.h"
#include "tests/hub_ui/TappedHubFixture.h"

namespace {

class StarMapInPlayTest : public TappedHubTest {};

TEST_F(StarMapInPlayTest, ALockedMissionNamesTheRunMissionBeforeItAsTheMapDoes) {
  UseRecord(0, "AUTO03");
  SavableManager::SetPlayerName("Nova");
  SavableManager::SetTutorialState(2);
  LoadedHub();
  Tap("SceneSelectButton");
  for (int i = 0; i < 120 && !IsOpen("SceneSelect"); ++i) Step();
  ASSERT_TRUE(IsOpen("SceneSelect"));
  Step(60);
  // YIR01 waits for the zone's Run mission, ZONE01, which the map calls by its zone.
  const Ref<MapButtonScript>* found = MapButtonScript::_mapDict.Find("ZONE01");
  const MapButtonScript* zone = found ? found->get() : nullptr;
  ASSERT_NE(zone, nullptr);
  const std::string mapName = zone->lockText->text();
  EXPECT_EQ(mapName, "Home Front");
  Tap("Map_YIR01");
  const Text* locked = UIManager::instance->mapRecapGO->selectAMissionText.get();
  ASSERT_TRUE(locked && locked->gameObject()->activeInHierarchy());
  EXPECT_NE(locked->text().find("Complete " + mapName), std::string::npos) << locked->text();
}

}  // namespace
