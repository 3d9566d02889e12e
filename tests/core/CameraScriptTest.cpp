// The main camera: hub zooms by name, the follow routines checked step by step against the
// critically damped smoothing they use, and the camera's controller data.
#include <gtest/gtest.h>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessFixture.h"

namespace {

// Records the zoom ends the camera's clips report.
class ZoomEndRecorder : public Component {
  GAME_COMPONENT(ZoomEndRecorder)
public:
  // Kept in the order of arrival, so a test sees both which zoom ended and how often it was
  // reported.
  std::vector<std::string> ends;
  void EndAction(const std::string& end) { ends.push_back(end); }
};
// Registers EndAction as an operation so that the camera's clips can reach it by name.
GAME_OPERATION(ZoomEndRecorder, EndAction);

TEST(CameraFollowSmoothTime, IsATenthOfASecondAtTenUnitsPerSecondAndShrinksWithSpeed) {
  // The cases follow 0.1 / (velocity / 10): at 40 that is 0.1 / 4 = 0.025. Smoothing time and
  // speed are inversely proportional, so a standing ship has no finite smoothing time.
  const std::pair<float, float> cases[] = {{10, 0.1f}, {20, 0.05f}, {2, 0.5f}, {40, 0.025f}};
  for (const auto& [velocity, smoothTime] : cases) EXPECT_FLOAT_EQ(CameraScript::FollowSmoothTime(velocity), smoothTime);
}

class CameraScriptTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Sets the same 0.02 s physics step that ExpectFollowMatchesFormula passes to its smoothing.
    // With another step the two would drift apart.
    Time::SetTimeScaleAndStep(1, 0.02f);
    rig = GameObject::Create("CameraParent");
    GameObject* cameraObject = GameObject::Create("Main Camera", rig);
    cameraObject->SetTag("MainCamera");
    // Stays inactive while it is put together, so the script wakes with its animator and
    // `cameraParent` already in place.
    cameraObject->SetActive(false);
    animator = cameraObject->AddComponent<Animator>();
    camera = cameraObject->AddComponent<CameraScript>();
    // The follow routines move this parent, while the camera below it keeps a local position of
    // its own. That is how a shake and a follow can run together.
    camera->cameraParent = rig;
    cameraObject->SetActive(true);
  }

  // A ship moving along x at `velocity`, handed out by the ship manager.
  Player_Stat* MakeShip(const Vector2& velocity, const Vector3& position = {}) {
    GameObject* shipObject = GameObject::Create("Ship");
    shipObject->transform().SetPosition(position);
    shipObject->SetActive(false);
    Rigidbody2D* body = shipObject->AddComponent<Rigidbody2D>();
    // Without gravity the ship keeps its height and speed, so its x is a plain function of time.
    body->SetGravityScale(0);
    auto* ship = shipObject->AddComponent<Player_Stat>();
    shipObject->SetActive(true);
    // Set once the object is active, and before the follow checks read the speed to work out the
    // smoothing time.
    body->SetVelocity(velocity);
    GameObject* managerObject = GameObject::Create("SpaceShipManager");
    auto* manager = managerObject->AddComponent<SpaceShipManager>();
    SpaceShipManager::instance = manager;
    // The follow looks for its ship here and waits as long as there is none.
    manager->spaceShipInstance = ship;
    return ship;
  }

  // Follows the camera's moves one frame at a time, repeating each of them with the smoothing
  // formula: time 0.1 / (velocity / 10), target ship x + `ahead` and `targetY`, 0.02 s steps.
  void ExpectFollowMatchesFormula(Player_Stat* ship, float ahead, float targetY, int frames) {
    // Read once, so the ship must already be moving along x and must hold its speed. At 20 units
    // per second the result is 0.05 s.
    const float smoothTime = 0.1f / (ship->selfrb2d->velocity().x / 10.0f);
    // Starts from where the rig stands now, so call this right after starting the follow and
    // before the first Step().
    Vector3 expected = rig->transform().position();
    // The speed of each axis is carried over from move to move and starts at rest, as for a newly
    // started follow.
    Vector2 velocity;
    auto move = [&] {
      // Read after Step(), so it is the position the ship reached in that frame.
      const float shipX = ship->transform().position().x;
      expected.x = Mathf::SmoothDamp(expected.x, shipX + ahead, velocity.x, smoothTime, Mathf::Infinity, 0.02f);
      expected.y = Mathf::SmoothDamp(expected.y, targetY, velocity.y, smoothTime, Mathf::Infinity, 0.02f);
      expected.z = -10;
    };
    Step();  // the routine's first frame: one move, outside the physics step
    move();
    for (int frame = 0; frame < frames; ++frame) {
      // Holds a time in spite of its name. A 1/60 s frame is shorter than the 0.02 s physics step,
      // so about one frame in six brings no step, and the expected position has to stand still in
      // it.
      const float stepsBefore = Time::fixedTime();
      Step();
      if (Time::fixedTime() > stepsBefore) move();  // at most one 0.02 s step per 1/60 s frame
      const Vector3 actual = rig->transform().position();
      // Stops at the first frame that differs, because later frames build on the same error. An
      // ASSERT leaves only this helper, and the calling test goes on after it.
      ASSERT_FLOAT_EQ(actual.x, expected.x) << "frame " << frame;
      ASSERT_FLOAT_EQ(actual.y, expected.y) << "frame " << frame;
      ASSERT_EQ(actual.z, -10.0f);
    }
  }

  GameObject* rig = nullptr;
  Animator* animator = nullptr;
  CameraScript* camera = nullptr;
};

TEST_F(CameraScriptTest, AZoomAskedTwiceInARowSetsItsBoolOnceAndAgainAfterAReset) {
  animator->SetRuntimeAnimatorController("MainCamera");
  camera->CallCameraTrigger("Zoomweapon");
  EXPECT_TRUE(animator->GetBool("Zoomweapon"));
  EXPECT_EQ(camera->lastTriggerCall, "Zoomweapon");

  // Cleared by hand so that a repeated call would show: the bool stays false because the name
  // equals `lastTriggerCall`.
  animator->SetBool("Zoomweapon", false);
  camera->CallCameraTrigger("Zoomweapon");
  EXPECT_FALSE(animator->GetBool("Zoomweapon"));

  camera->CallCameraTrigger("Reset", true);
  EXPECT_TRUE(animator->GetBool("Reset"));
  // With the reset in between, the same name counts as a new request and sets its bool again.
  camera->CallCameraTrigger("Zoomweapon");
  EXPECT_TRUE(animator->GetBool("Zoomweapon"));
}

TEST_F(CameraScriptTest, FollowMovesTheParentTowardEightAheadOfTheShipWithTheSmoothingFormula) {
  Player_Stat* ship = MakeShip({20, 0}, {5, 1, 0});
  rig->transform().SetPosition({0, 3, -10});
  camera->StartCameraFollow();
  EXPECT_EQ(rig->transform().position(), Vector3(0, 3, -10));  // nothing before the first frame
  // The target height is 0 although the ship flies at 1 and the rig starts at 3: with nothing
  // looked at, the ship's height plays no part.
  ExpectFollowMatchesFormula(ship, 8, 0, 180);
  // A lagging follower of a ship at 20 units per second: it stays behind the 8-unit target.
  const float lead = rig->transform().position().x - ship->transform().position().x;
  // Critically damped smoothing trails a steadily moving target by velocity times smoothing time,
  // here 20 * 0.05 = 1 unit. The lead therefore settles near 8 - 1 = 7, the middle of the range
  // allowed.
  EXPECT_GT(lead, 6.5f);
  EXPECT_LT(lead, 7.5f);
}

TEST_F(CameraScriptTest, FollowKeepsTheCameraAtTheLookedAtHeightOverOnePointFive) {
  Player_Stat* ship = MakeShip({10, 0});
  GameObject* boss = GameObject::Create("Boss");
  boss->transform().SetPosition({30, 3, 0});
  camera->lookAtTransform = &boss->transform();
  camera->StartCameraFollow();
  // The target height is that of the object looked at divided by 1.5: 3 / 1.5 = 2.
  ExpectFollowMatchesFormula(ship, 8, 2, 60);
}

TEST_F(CameraScriptTest, FinalFollowAimsThreeAheadAtHeightZeroWhateverIsLookedAt) {
  Player_Stat* ship = MakeShip({2, 0}, {0, 4, 0});
  GameObject* boss = GameObject::Create("Boss");
  boss->transform().SetPosition({30, 6, 0});
  camera->lookAtTransform = &boss->transform();
  camera->StartCameraFinalFollow();
  // The ordinary follow would aim at 6 / 1.5 = 4, which is also the ship's height, so an expected
  // 0 rules out both sources. At speed 2 the smoothing time is 0.5 s.
  ExpectFollowMatchesFormula(ship, 3, 0, 60);
}

TEST_F(CameraScriptTest, AStoppedFollowGoesOnFromWhereItStopped) {
  MakeShip({20, 0});
  camera->StartCameraFollow();
  StepSeconds(0.5f);
  camera->StopCameraFollow();
  EXPECT_FALSE(camera->cameraFollowCo.Running());
  const Vector3 stoppedAt = rig->transform().position();
  // The ship flies on during this pause, so the camera has a distance to make up when the follow
  // resumes.
  StepSeconds(0.5f);
  EXPECT_EQ(rig->transform().position(), stoppedAt);

  camera->StartCameraFollow();  // no new first-frame wait: it moves at once
  EXPECT_TRUE(camera->cameraFollowCo.Running());
  EXPECT_NE(rig->transform().position(), stoppedAt);
  const TaskHandle running = camera->cameraFollowCo;
  camera->StartCameraFollow();  // a running follow is left alone
  // An equal handle shows that no second routine was started. Two of them would both move the rig
  // in the same step.
  EXPECT_EQ(camera->cameraFollowCo, running);
}

TEST_F(CameraScriptTest, FollowWaitsForTheShipWithoutMovingTheCamera) {
  rig->transform().SetPosition({1, 2, -10});
  camera->StartCameraFollow();
  StepSeconds(0.2f);
  EXPECT_EQ(rig->transform().position(), Vector3(1, 2, -10));
  // The routine keeps running without a ship, so nobody has to start it again when one appears.
  EXPECT_TRUE(camera->cameraFollowCo.Running());

  MakeShip({20, 0});
  StepSeconds(0.1f);
  EXPECT_GT(rig->transform().position().x, 1.0f);
}

TEST_F(CameraScriptTest, TheCameraControllerDrivesTheHubZoomsAndTheirEnds) {
  animator->SetRuntimeAnimatorController("MainCamera");
  // Put on the object that carries the animator, where the reports of its clips arrive.
  auto* recorder = camera->gameObject()->AddComponent<ZoomEndRecorder>();
  Step();

  camera->CallCameraTrigger("Zoomweapon");
  Step();
  // The state is spelled "ZoomWeapon" and the bool that leads to it "Zoomweapon". The case
  // differs, so one can't stand in for the other.
  EXPECT_EQ(animator->GetCurrentStateName(), "ZoomWeapon");
  StepSeconds(0.7f);
  // A single entry shows that the clip reports its end once, with the name of the bool and not of
  // the state.
  EXPECT_EQ(recorder->ends, std::vector<std::string>{"Zoomweapon"});

  camera->CallCameraTrigger("Reset");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "MainView");
  EXPECT_FALSE(animator->GetBool("Zoomweapon"));  // the main view clears the zooms

  camera->CallCameraTrigger("Zoomarmory");
  StepSeconds(0.7f);
  EXPECT_EQ(animator->GetCurrentStateName(), "ZoomArmory");
  EXPECT_FALSE(animator->GetBool("Reset"));
  EXPECT_EQ(recorder->ends, (std::vector<std::string>{"Zoomweapon", "Zoomarmory"}));
  EXPECT_FALSE(log.Contains("camera.json"));  // the controller data reads cleanly
}

TEST_F(CameraScriptTest, TheCameraControllerShakesAndStartsTheFollowRoutines) {
  animator->SetRuntimeAnimatorController("MainCamera");
  MakeShip({20, 0});
  Step();

  camera->AnimCallTrigger("ZoomOnShip");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "ZoomOnShip");
  // Nothing in this test calls StartCameraFollow: entering the zoom is what starts the routine.
  EXPECT_TRUE(camera->cameraFollowCo.Running());
  StepSeconds(1.6f);
  EXPECT_EQ(animator->GetCurrentStateName(), "MainView");

  camera->AnimCallTrigger("ScreenShake");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "ScreenShake");
  StepSeconds(0.4f);
  EXPECT_EQ(animator->GetCurrentStateName(), "MainView");
  // The shake has to leave no offset behind, since it would add to each position the rig takes
  // afterwards.
  EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 0, 0));

  camera->AnimSetBool("AimPhase", true);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Aim");
  camera->AnimSetBool("AimPhase", false);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "MainView");

  camera->AnimSetBool("FinalScreenShake", true);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "FinalScreenShake");
  // The final shake swaps the routines. Both move the same rig, so the ordinary follow has to end
  // when the final one runs.
  EXPECT_FALSE(camera->cameraFollowCo.Running());
  EXPECT_TRUE(camera->cameraFollowFinalCo.Running());
}

}  // namespace
