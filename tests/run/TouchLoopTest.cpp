/*
 * Injected finger presses and releases are played frame by frame against a started run, to check
 * when a touch begins an aim, what ends it and what happens to time meanwhile. An aim shows as
 * selectPhase with time slowed to 0.2; its end clears selectPhase, and shootPhase follows if an
 * enemy was picked. Injected input takes effect only when a frame is stepped, so presses and
 * releases are followed by Step before anything is checked. The run's phase, the time scale and
 * the interface manager are shared state that tests also set directly to reach a situation
 * quickly.
 */
#include <gtest/gtest.h>

#include "combat/GameLayers.h"
#include "combat/TargetScript.h"
#include "core/NotBuiltYet.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/IngameLoots.h"
#include "run/RunSceneFixture.h"

namespace {

class TouchLoopTest : public RunSceneTest {
protected:
  // A pickup-layer object in view, with or without the pickup component.
  GameObject* PlacePickupLayerObject(bool withLoot) {
    const Vector3 eye = Camera::main()->transform().position();
    GameObject* object = GameObject::Create("Globe");
    // Sharing the camera's x and y puts the object under the middle of the screen, where Centre()
    // presses; z is 0, the plane of play, and not the camera's own depth.
    object->transform().SetPosition(Vector3(eye.x, eye.y, 0));
    object->SetLayer(GameLayers::kPickup);
    object->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    if (withLoot) object->AddComponent<IngameLoots>();
    return object;
  }
  Vector2 Centre() const { return Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f); }
};

TEST_F(TouchLoopTest, ATouchOnAPickupCollectsItAndStartsNoAim) {
  StartRun();
  PlacePickupLayerObject(true);
  InputInjector::Press(0, Centre());
  Step();
  EXPECT_EQ(ActionTracker::instance->clickedHeart, 1);  // a health globe, collected
  EXPECT_FALSE(run->selectPhase);
  // Full speed confirms that no aim began: an aim would have slowed time to 0.2.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TouchLoopTest, APickupLayerHitWithoutAPickupIsNoPickupAndStartsAnAim) {
  StartRun();
  PlacePickupLayerObject(false);
  InputInjector::Press(0, Centre());
  Step();
  EXPECT_EQ(ActionTracker::instance->clickedHeart, 0);
  EXPECT_TRUE(run->selectPhase);
  EXPECT_EQ(Time::timeScale(), 0.2f);
  // The fixed step shrinks along with the slowed time, from the usual 0.02 to 0.01, and has to be
  // restored with it when the aim ends.
  EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(TouchLoopTest, OnlyPlayHandlesTouchesAndTwoTouchesInOneFrameStartOneAim) {
  StartRun();
  // Phase 1, the one in which touches count, is left out here and tried after the loop.
  for (int phase : {0, 2, 3, 4, 5}) {
    run->gamePhase = phase;
    InputInjector::Press(0, EmptySky());
    Step();
    EXPECT_FALSE(run->selectPhase) << "phase " << phase;
    // The finger is lifted and two frames run before the next phase is tried; otherwise the next
    // press would come from a finger that is already down.
    InputInjector::Release(0);
    Step(2);
  }
  run->gamePhase = 1;
  InputInjector::Press(0, EmptySky());
  InputInjector::Press(1, EmptySky() + Vector2(100, 0));
  Step();
  EXPECT_TRUE(run->selectPhase);
  // Finger 0 owns the aim, so only its release may end it.
  EXPECT_EQ(MouseCursor::currentFingerID, 0);
  InputInjector::Release(1);  // the second finger's release is no release of the aim
  Step(2);
  EXPECT_TRUE(run->selectPhase);
  InputInjector::Release(0);
  Step(2);
  EXPECT_FALSE(run->selectPhase);
}

TEST_F(TouchLoopTest, ATouchOnAnInterfaceControlStartsNothing) {
  StartRun();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* control = GameObject::Create("PauseButton", canvas);
  RectTransform* rect = control->AddComponent<RectTransform>();
  // With anchors and pivot at the origin and a size of 200 by 200, the control covers 0 to 200 on
  // both axes: the press at 100,100 falls inside it, the one at 500,500 outside.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({200, 200});
  control->AddComponent<Image>();
  InputInjector::Press(0, Vector2(100, 100));
  Step();
  EXPECT_FALSE(run->selectPhase);
  InputInjector::Release(0);
  Step(2);
  InputInjector::Press(0, Vector2(500, 500));  // beside it
  Step();
  EXPECT_TRUE(run->selectPhase);
}

TEST_F(TouchLoopTest, AReleaseDuringTheContinueOfferStillGivesTimeBack) {
  StartRun();
  InputInjector::Press(0, EmptySky());
  Step(2);
  run->ContinuePhase();  // the ship died while the finger was down
  EXPECT_EQ(Time::timeScale(), 0.0f);
  InputInjector::Release(0);
  Step(2);
  EXPECT_FALSE(run->selectPhase);
  // The release sets full speed even though the offer had stopped time at 0; a pause differs, as
  // its time stays at 0 through a release.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TouchLoopTest, AReleaseWithoutPicksShowsReadyAndGivesTimeBack) {
  StartRun();
  InputInjector::Press(0, EmptySky());
  Step(3);
  EXPECT_EQ(ArcadeUIManager::instance->phaseIndicator, 1);
  InputInjector::Release(0);
  Step(2);
  EXPECT_FALSE(run->selectPhase);
  // Nothing was under the finger, so there is no pick to fire at and the shooting phase is
  // skipped.
  EXPECT_FALSE(run->shootPhase);
  EXPECT_EQ(ArcadeUIManager::instance->phaseIndicator, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TouchLoopTest, AnApplicationPauseCancelsTheAimingFingerSoTimeComesBack) {
  StartRun();
  InputInjector::Press(0, EmptySky());
  Step(3);
  ASSERT_TRUE(run->selectPhase);
  // No release is ever injected and no frame runs between the two calls, so the pause itself has
  // to end the touch.
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  Step(2);
  EXPECT_FALSE(run->selectPhase);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TouchLoopTest, AnAimWhoseFingerIsGoneWithoutAnEndIsReleased) {
  StartRun();
  run->StartShootPhase(7);  // no finger 7 on the screen: as a mouse released outside the window
  EXPECT_TRUE(run->selectPhase);
  Step();
  EXPECT_FALSE(run->selectPhase);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TouchLoopTest, PausingWhileAimingKeepsTheAimAndItsReleaseFiresInFrozenTime) {
  StartRun();
  Enemy_Stat* enemy = PlaceEnemy(0, 0);
  // Pressing on the enemy picks it, which is why the later release leads to shootPhase; a press on
  // empty sky would only end the aim.
  InputInjector::Press(0, ScreenOf(enemy));
  Step(3);
  run->PausePhase();
  EXPECT_EQ(run->gamePhase, 5);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(ArcadeUIManager::instance->pauseScreenShown);
  Step(3);
  EXPECT_TRUE(run->selectPhase);
  InputInjector::Release(0);
  Step(2);
  EXPECT_FALSE(run->selectPhase);
  EXPECT_TRUE(run->shootPhase);
  // Firing must not set time going while the game is paused; only the resume below does that.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  run->ResumePhase();
  EXPECT_EQ(run->gamePhase, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ArcadeUIManager::instance->pauseScreenShown);
}

TEST_F(TouchLoopTest, PauseActsOnlyInStartOrPlayAndResumeGivesBackOnlyAPausedPhase) {
  StartRun();
  for (int phase : {2, 3, 4}) {
    run->gamePhase = phase;
    // A scale of 0.5 is set by neither a pause (0), an aim (0.2) nor a resume (1), so a call that
    // wrongly acted would show.
    Time::SetTimeScaleAndStep(0.5f, 0.01f);
    run->PausePhase();
    EXPECT_EQ(run->gamePhase, phase);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // A resume outside the pause keeps the phase; time and the pause screen still reset.
    run->ResumePhase();
    EXPECT_EQ(run->gamePhase, phase);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(ArcadeUIManager::instance->pauseScreenShown);
  }
  run->gamePhase = 0;
  run->PausePhase();
  run->PausePhase();  // a second pause does nothing: the phase to give back stays 0
  // Had the second pause acted, it would have stored the pause's own phase, 5, and the resume
  // could never leave it.
  EXPECT_EQ(run->previousGamePhase, 0);
  run->ResumePhase();
  EXPECT_EQ(run->gamePhase, 0);
}

TEST(RunControllerDpi, TheMarkerScaleFollowsTheScreenDensityWithinItsBounds) {
  // The scale is 401 / dpi, held between 0.6 and 2: 320 gives about 1.253, 100 would give 4.01 and
  // is cut to 2, 1200 would give 0.33 and is raised to 0.6. A density of zero or less is unusable
  // and takes the upper bound.
  const struct {
    float dpi, multiplier;
  } cases[] = {{0, 2}, {-5, 2}, {100, 2}, {200.5f, 2}, {401, 1}, {320, 401.0f / 320}, {668.4f, 0.6f}, {1200, 0.6f}};
  for (const auto& c : cases) EXPECT_NEAR(ArcadeGameManager::DpiMultiplier(c.dpi), c.multiplier, 1e-4f) << c.dpi;
}

}  // namespace
