// The run's interface on a phone held sideways and upright: everything the player may see at
// once while playing lies on the screen and nothing covers anything else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

namespace {

// Shown together in play: counters, gauges, chests, the indicator, every elite button and
// bonus slot at once, the ultra-beam and boost buttons, the wall warning, the pause button and
// the clover and life symbols.
const char* const kPlayWidgets[] = {
    "HealthIcon", "HealthBar_Object", "UltraBeamBar_Object", "Score_Object", "Distance_Object",
    "ResourceAIcon", "ResourceA_Object", "ChestIcon0", "ChestIcon1", "ChestIcon2", "ChestIcon3", "ChestIcon4",
    "Combo_Object", "TimerCombo", "PhaseIndicator", "EliteButton_Shield", "EliteButton_Chain",
    "EliteButton_Damage", "EliteButton_Drone", "EliteButton_Bomb", "EliteButton_Heal", "EliteButton_Special",
    "CurrentActiveBonus_GO", "CurrentActiveBonus2_GO", "UltraBeamButton", "BoostButton_Object", "WarningWall_GO",
    "PauseButton", "CloverSprite", "LifeSprite",
};

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Found whether shown or not.
GameObject* FindAnyway(const std::string& name) {
  std::function<GameObject*(GameObject*)> walk = [&](GameObject* object) -> GameObject* {
    if (object->name() == name) return object;
    for (size_t i = 0; i < object->childCount(); ++i)
      if (GameObject* found = walk(object->GetChild(i))) return found;
    return nullptr;
  };
  for (GameObject* root : AllLoadedRootObjects())
    if (GameObject* found = walk(root)) return found;
  return nullptr;
}

ScreenRect RectOf(GameObject& widget) {
  Vector3 c[4];
  widget.GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class RunLayoutTest : public HeadlessTest {};

TEST_F(RunLayoutTest, ThePlayingDisplayFitsTheScreenHeldEitherWayWithoutOverlaps) {
  Load("ArcadeScene");
  struct Way { const char* name; int width, height; };
  for (const Way way : {Way{"sideways", 1920, 1080}, Way{"upright", 1080, 1920}, Way{"sideways, wide", 2400, 1080},
                        Way{"upright, tall", 1080, 2400}}) {
    SCOPED_TRACE(way.name);
    Screen::SetResolution(way.width, way.height);
    Step();
    std::vector<std::pair<std::string, ScreenRect>> rects;
    for (const char* name : kPlayWidgets) {
      GameObject* widget = FindAnyway(name);
      ASSERT_NE(widget, nullptr) << name;
      const ScreenRect r = RectOf(*widget);
      EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= way.width && r.y1 <= way.height)
          << name << " leaves the screen: " << r.x0 << "," << r.y0 << " .. " << r.x1 << "," << r.y1;
      for (const auto& [other, o] : rects) EXPECT_FALSE(r.Overlaps(o)) << name << " covers " << other;
      rects.emplace_back(name, r);
    }
  }
}

}  // namespace
