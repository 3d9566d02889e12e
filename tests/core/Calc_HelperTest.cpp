/*
 * Exercises the static functions of Calc_Helper, from weapon names and talent codes through
 * number, angle and colour formulas to camera geometry. Pure functions run in plain tests on
 * literal inputs, with a LogCapture where a warning is expected. The damping and the geometry need
 * frames or a scene, so their fixtures build on HeadlessTest, which supplies stepping and its own
 * `log`. Fallback results are checked together with the log, because a fallback value often equals
 * a valid answer and only the message tells them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Calc_Helper.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

namespace {

using Names = std::vector<std::string>;

TEST(Calc_HelperWeapons, NamesAndNumbersGoBothWays) {
  const Names names{"Bolter", "Fuser", "Laser", "Rocket", "Gravity", "Cluster", "Flak", "Beam", "None"};
  // The position in the list is the weapon number, so the order of the names matters. "None" is a
  // real entry with number 8, which makes 9 the first number out of range.
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    EXPECT_EQ(Calc_Helper::GetWeaponNumber(names[static_cast<size_t>(i)]), i);
    EXPECT_EQ(Calc_Helper::GetWeaponName(i), names[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(Calc_Helper::GetWeaponNumber("Flak"), 6);
}

TEST(Calc_HelperWeapons, UnknownNamesAndNumbersFallBackToTheBolter) {
  LogCapture capture;
  // Matching is exact: a lower-case letter, a plural or a trailing space is enough to miss. The
  // fallback 0 is also the Bolter's own number, so callers can't tell an unknown name from a
  // Bolter.
  for (const char* name : {"", "flak", "Rockets", "Bolter "}) EXPECT_EQ(Calc_Helper::GetWeaponNumber(name), 0) << name;
  EXPECT_TRUE(capture.Lines().empty());  // names fall back silently

  EXPECT_EQ(Calc_Helper::GetWeaponName(9), "Bolter");
  EXPECT_EQ(Calc_Helper::GetWeaponName(-1), "Bolter");
  EXPECT_TRUE(capture.Contains("WeaponNumber not found:9"));
  EXPECT_TRUE(capture.Contains("WeaponNumber not found:-1"));
}

TEST(Calc_HelperWeapons, TalentCodesPerWeapon) {
  struct Case {
    const char* weapon;
    Names codes;
  };
  // Flak and Beam have two codes where the others have three, so code that indexes a third entry
  // must check the size first.
  const Case cases[] = {
      {"Bolter", {"BOLT", "BOL1", "BOL2"}}, {"Fuser", {"FUSE", "FUS1", "FUS2"}},
      {"Laser", {"LASE", "LAS1", "LAS2"}},  {"Rocket", {"ROCK", "ROC1", "ROC2"}},
      {"Gravity", {"GRAV", "GRA1", "GRA2"}}, {"Cluster", {"CLUS", "CLU1", "CLU2"}},
      {"Flak", {"FLAK", "FLA1"}},           {"Beam", {"BEAM", "BEA1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc_Helper::GetWeaponTalentName(c.weapon), c.codes) << c.weapon;

  LogCapture capture;
  // "None" has a weapon number but no talent, so here it is treated like an unknown name: Bolter
  // codes plus a log line.
  for (const char* weapon : {"None", "Railgun", ""}) {
    EXPECT_EQ(Calc_Helper::GetWeaponTalentName(weapon), (Names{"BOLT", "BOL1", "BOL2"})) << weapon;
    EXPECT_TRUE(capture.Contains(std::string("No talent for weapon: ") + weapon)) << weapon;
  }
}

// The three points fit (v - 0.4) / 0.4: for 0.6 that is 0.2 / 0.4 = 0.5.
TEST(Calc_HelperNumbers, MinMaxAdjusterMapsPointFourToZeroAndPointEightToOne) {
  EXPECT_EQ(Calc_Helper::MinMaxAdjuster(0.4f), 0.0f);
  EXPECT_EQ(Calc_Helper::MinMaxAdjuster(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(Calc_Helper::MinMaxAdjuster(0.6f), 0.5f);
}

// The index counts from 0 while the codes count from 1, so 2 gives CON3 and 3 is the first index
// without a consumable.
TEST(Calc_HelperNumbers, ConsumableNames) {
  EXPECT_EQ(Calc_Helper::ProvideConsumableName(0), "CON1");
  EXPECT_EQ(Calc_Helper::ProvideConsumableName(1), "CON2");
  EXPECT_EQ(Calc_Helper::ProvideConsumableName(2), "CON3");
  LogCapture capture;
  EXPECT_EQ(Calc_Helper::ProvideConsumableName(3), "CON1");
  EXPECT_TRUE(capture.Contains("No consumable found"));
}

TEST(Calc_HelperNumbers, RB2DAngleIsNegativeBeyondAFullTurnWhenClockwise) {
  EXPECT_FLOAT_EQ(Calc_Helper::GetRB2DAngle({1, 0}, {0, 1}), 90.0f);
  // A quarter turn clockwise is -90, and a further full turn is taken off: -90 - 360 = -450. It is
  // the same heading as -90, but code that compares or interpolates the number sees the extra
  // turn.
  EXPECT_FLOAT_EQ(Calc_Helper::GetRB2DAngle({1, 0}, {0, -1}), -450.0f);
  EXPECT_FLOAT_EQ(Calc_Helper::GetRB2DAngle({1, 0}, {1, 0}), 0.0f);
}

TEST(Calc_HelperNumbers, TangentOnACurveComparesTheValuesAroundTheTime) {
  // value = 2 t: the values 0.03 s either side differ by -0.12, times 50.
  const AnimationCurve line({{0, 0}, {10, 20}});
  // The earlier point minus the later one: x is 4.97 - 5.03 = -0.06, times 50 = -3, and y is 9.94
  // - 10.06 = -0.12, times 50 = -6. The vector therefore points back along the curve, while y / x
  // still gives the slope of 2.
  const Vector2 tangent = Calc_Helper::GetTangeantOnCurve(line, 5);
  EXPECT_FLOAT_EQ(tangent.x, -3.0f);
  EXPECT_NEAR(tangent.y, -6.0f, 1e-4f);
}

// Follows a destination with VectorSmoothDamp each frame, on the frame's delta time.
class SmoothFollower : public Component {
  GAME_COMPONENT(SmoothFollower)
public:
  Vector2 position{0, 10};
  // Has to survive from frame to frame, because the damping goes on from the speed it had reached.
  // A fresh zero in each Update would restart the motion from rest.
  Vector2 velocity;
  bool overshot = false;
  void Update() override {
    position = Calc_Helper::VectorSmoothDamp(position, {4, -2}, velocity, 0.3f);
    // Once set it stays set, so a single frame past the destination is caught even if the follower
    // comes back. x rises to 4 and y falls to -2, hence the opposite comparisons.
    overshot = overshot || position.x > 4.0f || position.y < -2.0f;
  }
};

class Calc_HelperSmoothingTest : public HeadlessTest {};

TEST_F(Calc_HelperSmoothingTest, VectorSmoothDampSettlesOnTheDestinationWithoutOvershoot) {
  auto* follower = GameObject::Create("Follower")->AddComponent<SmoothFollower>();
  // One smoothing time, so the follower is still on its way when the two axes are compared.
  StepSeconds(0.3f);
  // Each axis moves on its own: x has a third of y's way to go and has covered a third as much.
  EXPECT_NEAR((follower->position.x - 0) / 4.0f, (10 - follower->position.y) / 12.0f, 1e-4f);
  // The ratio check would also pass for a follower that never moved, as 0 equals 0. This one
  // demands real progress.
  EXPECT_GT(follower->position.x, 1.0f);
  StepSeconds(5);
  EXPECT_NEAR(follower->position.x, 4.0f, 1e-3f);
  EXPECT_NEAR(follower->position.y, -2.0f, 1e-3f);
  EXPECT_FALSE(follower->overshot);
}

TEST(Calc_HelperColours, TextsGoBothWays) {
  const Color color{0.5f, 0.25f, 1.0f, 0.75f};
  // Components are joined by bare commas in the order r, g, b, a, and a whole value is written
  // without decimals.
  EXPECT_EQ(Calc_Helper::ColorToString(color), "0.5,0.25,1,0.75");
  EXPECT_EQ(Calc_Helper::ParseColor(Calc_Helper::ColorToString(color)), color);
  // These fractions have no exact binary form, so the text has to carry enough digits for the
  // parsed colour to compare equal.
  const Color odd{0.1f, 0.3333333f, 0.0f, 1.0f};
  EXPECT_EQ(Calc_Helper::ParseColor(Calc_Helper::ColorToString(odd)), odd);
}

TEST(Calc_HelperColours, ParsingStartsFromOpaqueBlack) {
  LogCapture capture;
  // Components that are missing keep the starting value: blue stays 0 and alpha stays 1.
  EXPECT_EQ(Calc_Helper::ParseColor("1,0.5"), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(Calc_Helper::ParseColor(""), Color::black());
  // Components after the fourth are ignored.
  EXPECT_EQ(Calc_Helper::ParseColor("0.2,0.4,0.6,0.8,0.9"), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  // An unreadable component keeps its starting value, here red 0, and parsing goes on with the
  // next one.
  EXPECT_EQ(Calc_Helper::ParseColor("red,1,1"), (Color{0, 1, 1, 1}));
  EXPECT_TRUE(capture.Contains("'red'"));
}

TEST(Calc_HelperColours, GradientHasAKeyPerColourAndIsOpaque) {
  const Gradient gradient =
      Calc_Helper::ProvideGradient({Color::red(), Color::blue()}, std::vector<float>{0.0f, 1.0f});
  EXPECT_EQ(gradient.colorKeys().size(), 2u);
  EXPECT_EQ(gradient.Evaluate(0), Color::red());
  EXPECT_EQ(gradient.Evaluate(1), Color::blue());
  EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).r, 0.5f);
  EXPECT_EQ(gradient.Evaluate(0.5f).a, 1.0f);

  LogCapture capture;
  // Two colours but one time: only complete pairs become keys, so green is left out and the log
  // says so.
  const Gradient shortTimes = Calc_Helper::ProvideGradient({Color::red(), Color::green()}, std::vector<float>{0.5f});
  EXPECT_EQ(shortTimes.colorKeys().size(), 1u);
  EXPECT_TRUE(capture.Contains("dropped"));
}

TEST(Calc_HelperAngles, AnObjectIsTurnedFromTheFirstPointToTheSecond) {
  // The angle from up, counted clockwise past 180 when the direction leans right.
  struct Case {
    Vector2 to;
    float angleFromUp;
  };
  // The offsets differ in length, so only their direction may count. Left gives 90, down 180,
  // right 270 and up-right 315.
  for (const Case& c : {Case{{0, 2}, 0}, Case{{-3, 0}, 90}, Case{{0, -1}, 180}, Case{{5, 0}, 270}, Case{{1, 1}, 315}}) {
    const Quaternion q = Calc_Helper::GetAngleFromXAxis({1, 1}, Vector2{1, 1} + c.to);
    // The measured angle goes into the x rotation less 90, with z fixed at 90. For the offset to
    // the left that is Euler(0, 0, 90).
    EXPECT_EQ(q, Quaternion::Euler(c.angleFromUp - 90, 0, 90)) << c.to.x << "," << c.to.y;
  }
}

// Screen and canvas geometry through the main camera.
class Calc_HelperGeometryTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Screen::SetResolution(1080, 1920);
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    // Away from the origin on purpose: a conversion that ignored the camera's position would fail
    // the centre checks, which expect (3, 2) in the middle of the view.
    cameraObject->transform().SetPosition({3, 2, -10});
  }
  GameObject* cameraObject = nullptr;
};

TEST_F(Calc_HelperGeometryTest, TheViewCentreIsTheCanvasCentre) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  const Vector2 centre = Calc_Helper::ConvertWorldToCanvas(canvas, {3, 2});
  EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-3f);

  // A point off centre lands where its viewport fraction says, measured from the centre.
  const Vector3 viewport = Camera::main()->WorldToViewportPoint({4, 0, 0});
  const Vector2 size = canvasObject->GetComponent<RectTransform>()->rect().size();
  const Vector2 off = Calc_Helper::ConvertWorldToCanvas(canvas, {4, 0});
  // Viewport fractions run from 0 to 1, so 0.5 is taken off before scaling by the canvas size. A
  // fraction of 0.75 would land a quarter of the width right of the centre.
  EXPECT_NEAR(off.x, (viewport.x - 0.5f) * size.x, 1e-2f);
  EXPECT_NEAR(off.y, (viewport.y - 0.5f) * size.y, 1e-2f);
  // World point (4, 0) lies right of and below the view centre (3, 2), which fixes the signs
  // independently of the formula above.
  EXPECT_GT(off.x, 0.0f);
  EXPECT_LT(off.y, 0.0f);
}

TEST_F(Calc_HelperGeometryTest, AScreenPointMeetsThePlaneOfTheGivenDepth) {
  // Pixel (540, 960) is the middle of the 1080 by 1920 screen, so x and y stay those of the
  // camera. The 5 is the plane's world z, not a distance: the camera at -10 is 15 units away from
  // it.
  const Vector3 centre = Calc_Helper::GetWorldPositionOnPlane3D({540, 960, 0}, 5);
  EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(centre.z, 5.0f);
  // Round trip through the camera for a corner.
  const Vector3 corner = Calc_Helper::GetWorldPositionOnPlane3D({0, 0, 0}, 0);
  const Vector3 back = Camera::main()->WorldToScreenPoint(corner);
  EXPECT_NEAR(back.x, 0.0f, 1e-2f);
  EXPECT_NEAR(back.y, 0.0f, 1e-2f);
  const Vector2 flat = Calc_Helper::GetWorldPositionOnPlane({0, 0, 0}, 0);
  EXPECT_EQ(flat, Vector2(corner.x, corner.y));
}

TEST_F(Calc_HelperGeometryTest, WithoutACameraTheOriginIsGiven) {
  Destroy(cameraObject);
  // The camera is gone only once a frame has run after Destroy.
  Step();
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  // The canvas is complete here, so the zero comes from the missing camera alone.
  EXPECT_EQ(Calc_Helper::ConvertWorldToCanvas(canvas, {1, 1}), Vector2::zero());
  EXPECT_EQ(Calc_Helper::GetWorldPositionOnPlane3D({10, 10, 0}, 0), Vector3::zero());
  EXPECT_TRUE(log.Contains("no main camera"));
}

}  // namespace
