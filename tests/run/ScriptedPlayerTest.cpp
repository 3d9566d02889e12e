/*
 * Lets a scripted finger play the loaded run through the touch input and reads back its tap and
 * aim counters, the collected heart and the enemies picked by one drag.
 */
#include <gtest/gtest.h>

#include <set>

#include "combat/GameLayers.h"
#include "core/NotBuiltYet.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/ActionTracker.h"
#include "run/IngameLoots.h"
#include "run/RunSceneFixture.h"
#include "run/ScriptedPlayer.h"

namespace {

class ScriptedPlayerTest : public RunSceneTest {
protected:
  void StartWithFinger() {
    StartRun();
    finger = ScriptedPlayer::Create();
  }
  ScriptedPlayer* finger = nullptr;
};

TEST_F(ScriptedPlayerTest, ItTapsAPickupOnScreenThroughTheTouchInput) {
  StartWithFinger();
  const Vector3 eye = Camera::main()->transform().position();
  GameObject* globe = GameObject::Create("HealthGlobe");
  globe->transform().SetPosition(Vector3(eye.x + 1, eye.y, 0));
  globe->SetLayer(GameLayers::kPickup);
  globe->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  globe->AddComponent<IngameLoots>();
  Step(4);
  EXPECT_EQ(finger->taps, 1);
  EXPECT_EQ(ActionTracker::instance->clickedHeart, 1);  // the health globe was collected
  EXPECT_EQ(finger->aims, 0);
}

TEST_F(ScriptedPlayerTest, OneDragCrossesAtMostSixEnemiesAndOnlyInPlay) {
  StartWithFinger();
  run->gamePhase = 0;
  // Eight enemies, two more than one drag may take, stand 0.7 apart from -2.4 to 2.5 and alternate
  // above and below the middle.
  for (int i = 0; i < 8; ++i) PlaceEnemy(-2.4f + 0.7f * static_cast<float>(i), i % 2 == 0 ? 2.5f : -2.5f);
  Step(30);
  EXPECT_EQ(finger->aims, 0);

  run->GamePhaseSelect(1);
  std::set<const Ship_Behaviour*> picked;
  // The picks are gathered after each frame because the list being built is emptied when the
  // finger lifts, which also fills enemyTargetedList and so ends the loop. The set drops repeats.
  for (int i = 0; i < 120 && picker->enemyTargetedList.empty(); ++i) {
    Step();
    for (const Ref<Ship_Behaviour>& s : picker->enemyListInCrea) picked.insert(s.get());
  }
  EXPECT_EQ(finger->aims, 1);
  EXPECT_GE(picked.size(), 2u);
  EXPECT_LE(picked.size(), 6u);
  EXPECT_TRUE(run->shootPhase);
}

}  // namespace
