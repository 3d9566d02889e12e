/*
 * Pins down the results of the vector, quaternion, scalar, colour and gradient code against worked
 * values or values composed in another way. Exact comparison is used where a result must be the
 * very same number, and a small tolerance where float rounding is expected. Many cases feed in
 * degenerate input, such as zero vectors, NaN, infinity or empty ranges, and require a defined
 * result. The tests share no state, only two small comparison helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/Math.h"

#include "support/VectorExpect.h"

namespace {

// Rotations and conversions are exact to a few float steps.
void ExpectNearTight(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
  // The arguments swap places here: this helper takes the expected value first, the one it calls
  // takes it second.
  ExpectNear(actual, expected, tolerance);
}

void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual) {
  // Compares the angle between the two, in degrees, rather than their four components.
  EXPECT_LT(Quaternion::Angle(expected, actual), 0.05f);
}

}  // namespace

TEST(Vector, ZeroSafeHelpers) {
  EXPECT_EQ(Vector2(0, 0).normalized(), Vector2::zero());
  // Not zero, but too short to give a reliable direction, so it normalises to zero as well.
  EXPECT_EQ(Vector2(5e-6f, 0).normalized(), Vector2::zero());
  EXPECT_EQ(Vector2(0, -3).normalized(), Vector2::down());
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  // A zero vector has no direction; the angle is defined as 0 instead of coming out as NaN.
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::zero(), Vector2::right()), 0.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up(), Vector3::zero()), 0.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f);
  // Turning from right to up is counter-clockwise and counts as positive; right to down is
  // negative.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f);
}

TEST(Vector, MovementHelpersStopAtTheirLimits) {
  // The target is 5 away, within the limit of 10, so the result is the target exactly. With a
  // limit of 1 the step is one fifth of (3, 4), or (0.6, 0.8).
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
  Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 1);
  EXPECT_NEAR(step.x, 0.6f, 1e-6f);
  EXPECT_NEAR(step.y, 0.8f, 1e-6f);
  // Lerp limits the factor 2 to 1 and stops at the end point, while the unclamped form carries on
  // to 20.
  EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 0}, 2), Vector2(10, 0));
  EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 0}, 2), Vector2(20, 0));
  // A length of 50 is scaled down to 5; the next vector is already within the limit and must come
  // back unchanged.
  EXPECT_NEAR(Vector2::ClampMagnitude({30, 40}, 5).magnitude(), 5.0f, 1e-5f);
  EXPECT_EQ(Vector2::ClampMagnitude({3, 0}, 5), Vector2(3, 0));
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  ExpectNearTight(Vector3(1, 0, 1), Vector3::ProjectOnPlane({1, 5, 1}, Vector3::up()));
}

TEST(Vector, ConvertsBetweenTwoAndThreeComponents) {
  // The conversions are implicit: going up fills z with 0, going down drops it.
  Vector3 v3 = Vector2(1, 2);
  EXPECT_EQ(v3, Vector3(1, 2, 0));
  Vector2 v2 = Vector3(1, 2, 3);
  EXPECT_EQ(v2, Vector2(1, 2));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // The basic turns of a left-handed, y-up frame.
  ExpectNearTight(Vector3::up(), Quaternion::Euler(0, 0, 90) * Vector3::right());
  ExpectNearTight(Vector3::right(), Quaternion::Euler(0, 90, 0) * Vector3::forward());
  ExpectNearTight(Vector3::down(), Quaternion::Euler(90, 0, 0) * Vector3::forward());
  // z first turns right into up, then x turns up into forward; x first would leave right alone.
  ExpectNearTight(Vector3::forward(), Quaternion::Euler(90, 0, 90) * Vector3::right());
  // ... then y turns forward into right.
  ExpectNearTight(Vector3::right(), Quaternion::Euler(90, 90, 90) * Vector3::right());

  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 75}, {80, -120, 200}, {0, 0, -33}};
  const Vector3 v(0.3f, -1.2f, 2.0f);
  for (const Vector3& a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    // Builds the same turn from three single-axis rotations. The innermost is applied first, so
    // the order is z, then x, then y.
    Vector3 stepwise = Quaternion::AngleAxis(a.y, Vector3::up()) *
                       (Quaternion::AngleAxis(a.x, Vector3::right()) * (Quaternion::AngleAxis(a.z, Vector3::forward()) * v));
    ExpectNearTight(stepwise, Quaternion::Euler(a) * v);
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in, expected;
  };
  // Angles come back in the range from 0 up to 360: -30 becomes 330, 400 becomes 40 and -50
  // becomes 310.
  const Case cases[] = {
      {{30, 40, 50}, {30, 40, 50}},       {{-30, 400, -50}, {330, 40, 310}}, {{0, 0, 0}, {0, 0, 0}},
      {{89, 180, 270}, {89, 180, 270}}, {{0, -90, 0}, {0, 270, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 out = Quaternion::Euler(c.in).eulerAngles();
    ExpectNearTight(c.expected, out, 2e-3f);
    EXPECT_GE(out.x, 0.0f);
    EXPECT_LT(out.y, 360.0f);
  }
  // Looking straight up or down the y and z turns share an axis; the rotation still survives.
  for (Vector3 gimbal : {Vector3(90, 20, 0), Vector3(-90, 10, 40), Vector3(90, 0, 75)}) {
    Quaternion q = Quaternion::Euler(gimbal);
    // Different y and z angles can describe the same turn here, so the rotations are compared and
    // not the angles.
    ExpectSameRotation(q, Quaternion::Euler(q.eulerAngles()));
  }
}

// The heading alone is the very number the whole conversion gives, also for rotations that
// are not normalised, look straight up or down, or wrap to a tiny negative angle.
TEST(Quaternion, EulerAngleZIsTheWholeConversionsZ) {
  const Quaternion cases[] = {
      Quaternion::identity(),
      Quaternion::Euler(0, 0, 37),
      Quaternion::Euler(0, 0, -1e-6f),
      Quaternion::Euler(0, 0, 180),
      Quaternion::Euler(30, 40, 50),
      Quaternion::Euler(-30, 400, -50),
      Quaternion::Euler(90, 20, 0),
      Quaternion::Euler(-90, 10, 40),
      Quaternion::Euler(89.9999f, 0, 75),
      {0, 0, 0.3f, 0.1f},   // not normalised
      {0, 0, -2, 0},        // half a turn, long
      {1e-8f, 0, 0, 1e-8f}, // too short: the identity
      {0.5f, -0.5f, 0.5f, 0.5f},
  };
  for (const Quaternion& q : cases) {
    SCOPED_TRACE(testing::Message() << q.x << "," << q.y << "," << q.z << "," << q.w);
    const float whole = q.eulerAngles().z, alone = q.eulerAngleZ();
    // Comparing bytes is stricter than ==: it tells 0 from -0, and it would accept identical NaNs.
    EXPECT_EQ(std::memcmp(&whole, &alone, sizeof(float)), 0) << whole << " vs " << alone;
  }
}

TEST(Quaternion, FromToAndLookRotation) {
  // Besides ordinary pairs there is one with equal directions and three with opposite ones, where
  // the cross product is zero and gives no turning axis.
  const Vector3 pairs[][2] = {
      {{1, 0, 0}, {0, 0, 1}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 1, 0}, {0, 1, 0}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 2}, {0, 0, -1}}, {{0, 3, 0}, {0, -3, 0}},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0].x << "," << p[0].y << "," << p[0].z);
    Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    // Only directions matter, so both sides are normalised before comparing.
    ExpectNearTight(p[1].normalized(), q * p[0].normalized());
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());

  Quaternion look = Quaternion::LookRotation({1, 1, 0});
  ExpectNearTight(Vector3(1, 1, 0).normalized(), look * Vector3::forward());
  EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f);  // stays level
  // Straight up runs along the y axis, so their cross product cannot supply a level right axis.
  ExpectNearTight(Vector3::up(), Quaternion::LookRotation(Vector3::up()) * Vector3::forward());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, InverseSlerpAndAngle) {
  Quaternion q = Quaternion::Euler(10, 50, -20);
  ExpectSameRotation(Quaternion::identity(), q * Quaternion::Inverse(q));
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, b, 0.5f));
  // A factor of 3 is limited to 1 and ends at b.
  ExpectSameRotation(b, Quaternion::Slerp(a, b, 3.0f));
  // RotateTowards takes a limit in degrees, so 30 of the 90 degrees are covered.
  ExpectSameRotation(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(a, b, 30));
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, 15), 1.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359.0f);
  // The value climbs from 0 to 2 and comes back, so 3 lands on 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
  // The short way from 350 to 10 passes through 0 and is 20 degrees long, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  // Half of that 20 degree turn is added to 350, and the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // A full step would reach 12, so it stops at the target.
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Mixed int and float arguments take the float versions.
  EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Max(0.25f, 0), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::CrossZ({1, 0}, {0, 1}), 1.0f);
  Vector2 turned = Mathf::RotateDegrees({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
  EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST(Mathf, RoundingIsHalfToEvenAndSaturates) {
  // Ties go to the even neighbour: 1.5 and 2.5 both give 2, -1.5 and -2.5 both give -2. The last
  // three entries are not ties.
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},
                                         {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (auto [in, expected] : cases) {
    EXPECT_EQ(Mathf::RoundToInt(in), expected) << in;
    // Passes for -0.0 as well, since == treats both zeros as equal.
    EXPECT_EQ(Mathf::Round(in), float(expected)) << in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  // Converting an out-of-range float to int is undefined in C++, so the helpers must limit the
  // value first; NaN becomes 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
  EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), -2147483647 - 1);
  EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, SmoothDampFollowsTheSpringFormula) {
  float velocity = 1.0f;
  float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
  // Recomputes one step by hand. Here omega is about 6.67, x about 0.133, decay about 0.875 and
  // temp about -1.313, so the value moves from 0 to about 0.097 and the velocity rises from 1 to
  // about 8.54.
  float omega = 2.0f / 0.3f;
  float x = omega * 0.02f;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float temp = (1.0f + omega * -10.0f) * 0.02f;
  EXPECT_FLOAT_EQ(out, 10.0f + (-10.0f + temp) * decay);
  EXPECT_FLOAT_EQ(velocity, (1.0f - omega * temp) * decay);

  // The speed limit caps the distance taken into account at maxSpeed * smoothTime.
  float limited = 0.0f;
  // The cap is 2 * 1 = 2, so a target 100 away must act exactly like one 2 away, in both value and
  // velocity.
  float capped = Mathf::SmoothDamp(0.0f, 100.0f, limited, 1.0f, 2.0f, 0.02f);
  float unlimited = 0.0f;
  float reference = Mathf::SmoothDamp(0.0f, 2.0f, unlimited, 1.0f, Mathf::Infinity, 0.02f);
  EXPECT_EQ(capped, reference);
  EXPECT_EQ(limited, unlimited);
}

TEST(Mathf, SmoothDampNeverOvershootsAndStaysFinite) {
  float value = 0.0f, velocity = 0.0f;
  for (int i = 0; i < 500; ++i) {
    value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.1f, Mathf::Infinity, 0.05f);
    // Checked on each step, because the value starts below its target and a brief overshoot would
    // be gone by the end.
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_NEAR(value, 1.0f, 1e-4f);

  struct Case {
    float smoothTime, maxSpeed, deltaTime;
  };
  // These settings invite a division by zero or a product of infinity and zero, which is NaN. They
  // include zero, negative, NaN and endless smoothing times and a zero time step.
  const Case cases[] = {{Mathf::Infinity, Mathf::Infinity, 0.02f}, {Mathf::Infinity, 0.0f, 0.02f},
                        {0.0f, Mathf::Infinity, 0.02f},           {-1.0f, 5.0f, 0.02f},
                        {std::nanf(""), Mathf::Infinity, 0.02f},  {0.3f, Mathf::Infinity, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.smoothTime << " " << c.maxSpeed << " " << c.deltaTime);
    float v = 0.5f;
    float current = 2.0f;
    // The target goes 2, 3, 4, so the first step starts at rest on it and the later ones have to
    // move.
    for (int i = 0; i < 3; ++i) current = Mathf::SmoothDamp(current, 2.0f + i, v, c.smoothTime, c.maxSpeed, c.deltaTime);
    EXPECT_TRUE(std::isfinite(current));
    EXPECT_TRUE(std::isfinite(v));
    Vector2 v2(0.5f, 0.5f);
    // Start and target coincide, so the difference has no direction to scale.
    Vector2 p = Mathf::SmoothDamp(Vector2(1, 1), Vector2(1, 1), v2, c.smoothTime, c.maxSpeed, c.deltaTime);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(v2.x));
  }
  // A zero speed limit holds the value still, even with an endless smoothing time.
  float still = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, still, Mathf::Infinity, 0.0f, 0.02f), 3.0f);
}

TEST(Mathf, VectorSmoothDampReachesTheTarget) {
  Vector3 pos(0, 0, 0), velocity;
  const Vector3 target(3, -4, 0);
  for (int i = 0; i < 400; ++i) {
    pos = Mathf::SmoothDamp(pos, target, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The target is 5 from the origin, where the movement starts, so a greater distance would mean
    // it was overshot.
    ASSERT_LE(Vector3::Distance(Vector3::zero(), pos), 5.0f + 1e-5f);
  }
  ExpectNearTight(target, pos, 1e-3f);
}

TEST(Color, HexTextAndBytes) {
  // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
  EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHexRGBA(), "FF8000FF");
  // Channels outside 0 to 1 are limited before conversion: 2 gives FF and -1 gives 00.
  EXPECT_EQ(Color(2, -1, 0, 0).ToHexRGBA(), "FF000000");
  EXPECT_EQ(Color(Color32(12, 34, 56, 78)).ToHexRGBA(), "0C22384E");

  struct Case {
    const char* text;
    bool ok;
    const char* hex;
  };
  // Three digits are doubled, so f80 becomes FF8800, and a missing alpha means opaque. Four
  // digits, a missing # and trailing characters are refused.
  const Case cases[] = {
      {"#f80", true, "FF8800FF"},       {"#FF8000", true, "FF8000FF"}, {"#ff800080", true, "FF800080"},
      {"red", true, "FF0000FF"},        {"Gray", true, "808080FF"},   {"#ff80", false, ""},
      {"ff8000", false, ""},            {"#gg0000", false, ""},       {"", false, ""},
      {"#", false, ""},                 {"reddish", false, ""},       {"#ff8000ff00", false, ""},
  };
  for (const Case& c : cases) {
    // An unlikely starting colour shows that a failed parse leaves the output untouched.
    Color out(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(Color::TryParseHtml(c.text, out), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(out.ToHexRGBA(), c.hex) << c.text;
    else EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << c.text;
  }
}

TEST(Gradient, ClampsToItsEndKeysAndBlends) {
  Gradient g;
  // Colour and alpha have separate keys. At 0.1 the colour is still the first key's red, while
  // alpha has already fallen to 0.9.
  g.SetKeys({{Color::red(), 0.2f}, {Color::blue(), 0.8f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  EXPECT_EQ(g.Evaluate(-5.0f), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.1f), Color(1, 0, 0, 0.9f));
  Color mid = g.Evaluate(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-6f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
  EXPECT_EQ(g.Evaluate(0.9f).b, 1.0f);
  EXPECT_EQ(g.Evaluate(7.0f), Color(0, 0, 1, 0));
  // NaN is evaluated as time 0.
  EXPECT_EQ(g.Evaluate(std::nanf("")), g.Evaluate(0.0f));

  g.mode = GradientMode::Fixed;
  // Fixed mode does not blend: between two keys the later one applies, so 0.5 is already fully
  // blue.
  EXPECT_EQ(g.Evaluate(0.5f).b, 1.0f);

  Gradient unsorted;
  // Keys given out of order are still evaluated by time, and an empty alpha list gives an opaque
  // colour.
  unsorted.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {});
  EXPECT_EQ(unsorted.Evaluate(0.0f), Color::red());
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

TEST(Gradient, KeepsAtMostEightKeys) {
  // Must exist before SetKeys is called, so that the warning about surplus keys is caught.
  LogCapture cap;
  std::vector<GradientColorKey> keys;
  for (int i = 0; i < 10; ++i) keys.push_back({Color(i / 10.0f, 0, 0), i / 9.0f});
  Gradient g;
  g.SetKeys(keys, {});
  EXPECT_EQ(g.colorKeys().size(), 8u);
  EXPECT_TRUE(cap.Contains("only the first 8"));
}
