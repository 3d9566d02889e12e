/*
 * Picks enemies with simulated fingers and checks the pick list, the markers and their colours. A
 * test projects an enemy's position to the screen, presses or moves a finger there and steps, so
 * that the run can react. Picks gather in picker->enemyListInCrea; new markers go to
 * newCreatedTList and pass to activeTargetList when the aim ends or SwitchTList is called. Both
 * marker lists are static, so a scene load does not empty them by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/GameLayers.h"
#include "combat/TargetScript.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/RunSceneFixture.h"

namespace {

class TargetPickingTest : public RunSceneTest {
protected:
  size_t Picks() const { return picker->enemyListInCrea.size(); }
  // The finger stays on the enemy while the aim view's camera moves.
  void HoldOn(const Ship_Behaviour* enemy, int frames, int finger = 0) {
    for (int i = 0; i < frames; ++i) {
      InputInjector::Move(finger, ScreenOf(enemy));
      Step();
    }
  }
  // Searches the new markers before the active ones, so an enemy with a marker in both lists
  // yields the new one. Empty references are skipped, and null means that neither list has a
  // marker for the enemy.
  TargetScript* MarkerOf(const Ship_Behaviour* enemy) const {
    for (const Ref<TargetScript>& m : TargetScript::newCreatedTList)
      if (m && m->enemyToFollow.get() == enemy->gameObject()) return m.get();
    for (const Ref<TargetScript>& m : TargetScript::activeTargetList)
      if (m && m->enemyToFollow.get() == enemy->gameObject()) return m.get();
    return nullptr;
  }
  // Place 0 is the units digit and place 1 the tens. A digit that is partly transparent gets the
  // suffix, so a leading zero reads as "Digit_0 faded".
  static std::string Shown(const TargetScript& marker, size_t place) {
    const SpriteRenderer* digit = marker.childDigit[place].get();
    return digit->sprite() + (digit->color().a < 1 ? " faded" : "");
  }
  const Gradient& Combo() const { return ArcadeUIManager::instance->comboGradient; }
  static Color Ring(const TargetScript& marker) { return marker.targetSprite->color(); }
};

TEST_F(TargetPickingTest, HoldingOnOneEnemyPicksItAgainEveryFifthOfARealSecondUpToFifteen) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  InputInjector::Press(0, ScreenOf(a));
  HoldOn(a, 2);
  EXPECT_EQ(Picks(), 1u);
  HoldOn(a, 11);  // 0.2 s of real time after the pick (time runs at a fifth)
  EXPECT_EQ(Picks(), 1u);
  HoldOn(a, 2);
  EXPECT_EQ(Picks(), 2u);
  HoldOn(a, 12);
  EXPECT_EQ(Picks(), 3u);
  // A repeat takes 12 steps, so these 240 would add 20 picks to the 3 already made; stopping at 15
  // is the cap at work.
  HoldOn(a, 60 * 4);
  EXPECT_EQ(Picks(), 15u);
  ASSERT_NE(MarkerOf(a), nullptr);
  // The first pick creates the marker and the other 14 only update it, which is also why a single
  // new marker exists.
  EXPECT_FLOAT_EQ(MarkerOf(a)->numberOfTargeting, 14);
  EXPECT_EQ(Ring(*MarkerOf(a)), Combo().Evaluate(1));  // the fifth repeat reached the end
  EXPECT_EQ(TargetScript::newCreatedTList.size(), 1u);
}

TEST_F(TargetPickingTest, PicksMadeBySweepingCountTowardTheHoldsCap) {
  StartRun();
  std::vector<Enemy_Stat*> row;
  // The enemies stand at x -2.4, -0.8, 0.8 and 2.4.
  for (int i = 0; i < 4; ++i) row.push_back(PlaceEnemy(-2.4f + 1.6f * static_cast<float>(i), 4));
  InputInjector::Press(0, ScreenOf(row[0]));
  Step(2);
  for (size_t i = 1; i < row.size(); ++i) {
    InputInjector::Move(0, ScreenOf(row[i]));
    Step(2);
  }
  EXPECT_EQ(Picks(), 4u);
  // Five seconds leave time for 25 repeats, but the four swept picks leave room for only 11.
  HoldOn(row.back(), 60 * 5);
  EXPECT_EQ(Picks(), 15u);
  // One more than the four different enemies: the 11 repeats did not raise it.
  EXPECT_EQ(picker->enemyCount, 5);
}

TEST_F(TargetPickingTest, AFingerThatJumpsInOneFramePicksWhatItPassedHalfwayThenWhereItLands) {
  StartRun();
  Enemy_Stat* from = PlaceEnemy(-2, 4);
  Enemy_Stat* halfway = PlaceEnemy(0, 4);
  Enemy_Stat* to = PlaceEnemy(2, 4);
  InputInjector::Press(0, ScreenOf(from));
  HoldOn(from, 2);
  ASSERT_EQ(Picks(), 1u);
  // The aim view's camera moves: the landing point is taken before the jump, the halfway
  // point is what lies between the finger's two places.
  const Vector2 start = Input::FindTouch(0)->position;
  const Vector2 land = ScreenOf(to);
  InputInjector::Move(0, land);
  Step();
  // Used only in the failure message, to show where the halfway point fell.
  const Vector2 mid = (start + land) * 0.5f;
  ASSERT_EQ(Picks(), 3u);
  // The order in the list matters too: the enemy that was passed comes before the one landed on.
  EXPECT_EQ(picker->enemyListInCrea[1].get(), halfway) << mid.x << "," << mid.y;
  EXPECT_EQ(picker->enemyListInCrea[2].get(), to);
  HoldOn(to, 4);  // held still, within the hold's first fifth of a second: nothing new
  EXPECT_EQ(Picks(), 3u);
  EXPECT_EQ(picker->enemyCount, 4);
}

TEST_F(TargetPickingTest, TwoProbesOfOneFrameOnOneColliderPickItOnce) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  // No finger is down in this test, so the phase is opened by hand here and closed by hand at the
  // end.
  run->selectPhase = true;
  MouseCursor::SendTargetRay(ScreenOf(a));
  // No step separates the two calls, so the second ray meets the same collider within the same
  // frame and must not add another pick.
  MouseCursor::SendTargetRay(ScreenOf(a));
  EXPECT_EQ(Picks(), 1u);
  EXPECT_TRUE(a->isTargetedbyWeapon);
  run->selectPhase = false;
}

TEST_F(TargetPickingTest, AColliderWithoutAShipIsNeverPicked) {
  StartRun();
  const Vector3 eye = Camera::main()->transform().position();
  GameObject* decoy = GameObject::Create("Decoy");
  decoy->SetLayer(GameLayers::kEnemyTouch);
  // Straight ahead of the camera, so that its projection falls inside the view.
  decoy->transform().SetPosition(Vector3(eye.x, eye.y, 0));
  decoy->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  const Vector3 p = Camera::main()->WorldToScreenPoint(decoy->transform().position());
  MouseCursor::SendTargetRay(Vector2(p.x, p.y));
  EXPECT_EQ(Picks(), 0u);
  // Shows that the ray did reach the decoy. Without this check a ray that missed would pass the
  // test as well, since it also gives no picks.
  EXPECT_EQ(picker->lastColliderSelected.get(), decoy->GetComponent<CircleCollider2D>());
  EXPECT_TRUE(TargetScript::newCreatedTList.empty());
}

TEST_F(TargetPickingTest, TheHoldFollowsTheAimingFingerWhereverTheOthersAre) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(-1.5f, 2);
  Enemy_Stat* b = PlaceEnemy(1.5f, -2);
  // Finger 1 begins the aim, so it has to stay the aiming finger even after finger 0 comes down.
  InputInjector::Press(1, ScreenOf(a));
  Step(2);
  InputInjector::Press(0, ScreenOf(b));  // the pointer follows finger 0, resting on b
  // Were the hold to look under the pointer, it would find b and stop holding a.
  HoldOn(a, 60 * 2, 1);
  // 120 steps allow about ten repeats after the first pick; asking for 8 leaves some slack in the
  // frames.
  EXPECT_GE(Picks(), 8u);
  for (const Ref<Ship_Behaviour>& pick : picker->enemyListInCrea) EXPECT_EQ(pick.get(), a);
  EXPECT_EQ(MouseCursor::currentFingerID, 1);
}

TEST_F(TargetPickingTest, AMarkerWhoseEnemyDiesDuringTheAimIsNotMadeActive) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(-1.5f, 2);
  Enemy_Stat* b = PlaceEnemy(1.5f, -2);
  InputInjector::Press(0, ScreenOf(a));
  Step(2);
  InputInjector::Move(0, ScreenOf(b));
  Step(2);
  ASSERT_EQ(TargetScript::newCreatedTList.size(), 2u);
  // The enemy goes together with its parent object, and its marker has to leave the new list on
  // the next step, before the release hands that list over.
  StorageManager::NewDestroy(a->shipParent.get(), 0);
  Step();
  EXPECT_EQ(TargetScript::newCreatedTList.size(), 1u);
  InputInjector::Release(0);
  Step();
  ASSERT_EQ(TargetScript::activeTargetList.size(), 1u);
  EXPECT_EQ(TargetScript::activeTargetList[0]->enemyToFollow.get(), b->gameObject());
}

TEST_F(TargetPickingTest, MarkersShowTheirNumberUnitsFirstAndTheLowestDigitsOfALongOne) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  // Units are n % 10 and tens are n / 10 % 10, so 345 shows 5 and 4 and its hundreds have no
  // place. Only a leading zero fades; the zero of 10 stands in the units and stays solid.
  const struct {
    int n;
    std::string units, tens;
  } cases[] = {{1, "Digit_1", "Digit_0 faded"},
               {9, "Digit_9", "Digit_0 faded"},
               {10, "Digit_0", "Digit_1"},
               {15, "Digit_5", "Digit_1"},
               {345, "Digit_5", "Digit_4"}};
  for (const auto& c : cases) {
    TargetScript::AddNewTarget(a->gameObject(), c.n);
    TargetScript* marker = TargetScript::newCreatedTList.back().get();
    ASSERT_EQ(marker->childDigit.size(), 2u);
    EXPECT_EQ(Shown(*marker, 0), c.units) << c.n;
    EXPECT_EQ(Shown(*marker, 1), c.tens) << c.n;
    EXPECT_EQ(Ring(*marker), Color::white());
  }
}

TEST_F(TargetPickingTest, RepeatPicksAndThePhasesKillsColourTheMarkers) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  TargetScript::AddNewTarget(a->gameObject(), 1);
  TargetScript* marker = TargetScript::newCreatedTList.back().get();
  // The colour follows repeats / 5 and is held at 1: two repeats give 0.4, while the sixth would
  // give 1.2 and checks the limit.
  for (int repeat = 1; repeat <= 6; ++repeat) {
    TargetScript::UpdateSpecificTarget(a->gameObject());
    EXPECT_EQ(Ring(*marker), Combo().Evaluate(std::min(repeat / 5.0f, 1.0f))) << repeat;
  }
  // The marker becomes active before its colour is driven by the kills of the phase, 6 / 15 = 0.4
  // at first; 30 kills would give 2 and are held to 1.
  TargetScript::SwitchTList();
  ActionTracker::killedEnemiesPhase = 6;
  TargetScript::TargetComboLerp();
  EXPECT_EQ(Ring(*marker), Combo().Evaluate(6 / 15.0f));
  ActionTracker::killedEnemiesPhase = 30;
  TargetScript::TargetComboLerp();
  EXPECT_EQ(Ring(*marker), Combo().Evaluate(1));
}

TEST_F(TargetPickingTest, LeavingTheRunMidAimLeavesNoMarkerForTheNextAndWalksSkipEmptyEntries) {
  StartRun();
  Enemy_Stat* a = PlaceEnemy(0, 0);
  InputInjector::Press(0, ScreenOf(a));
  Step(2);
  TargetScript::AddNewTarget(a->gameObject(), 2);
  // Sends the markers made so far to the active list; the one added next stays among the new ones,
  // so both lists hold something when the scene changes.
  TargetScript::SwitchTList();
  TargetScript::AddNewTarget(a->gameObject(), 3);
  ASSERT_FALSE(TargetScript::activeTargetList.empty());
  ASSERT_FALSE(TargetScript::newCreatedTList.empty());
  // Empty entries stand for markers whose objects are gone. The two calls below walk over them and
  // would fail on the first one they used unchecked.
  TargetScript::activeTargetList.push_back(Ref<TargetScript>());
  TargetScript::newCreatedTList.push_back(Ref<TargetScript>());
  TargetScript::TargetComboLerp();
  TargetScript::RemoveSpecificTarget(a->gameObject());
  Load("ArcadeScene");
  Step();
  EXPECT_TRUE(TargetScript::activeTargetList.empty());
  EXPECT_TRUE(TargetScript::newCreatedTList.empty());
}

}  // namespace
