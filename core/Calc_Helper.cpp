/*
 * Collects stateless conversions that other code calls directly, with no set-up or call order. The
 * weapon functions share one table whose positions are the weapon numbers. The geometry functions
 * read the main camera at each call and fall back to zero when there is none. Bad input is mostly
 * answered with a logged default, so callers always get a usable value but can't tell it from a
 * real result.
 */
#include "core/Calc_Helper.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Numerics.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
struct WeaponEntry {
  const char* name;
  std::vector<std::string> talents;
};

// An entry's position is its weapon number, so inserting or reordering rows renumbers weapons for
// every caller. The table is built on first use and shared afterwards.
const std::array<WeaponEntry, 9>& Weapons() {
  static const std::array<WeaponEntry, 9> weapons{{
      {"Bolter", {"BOLT", "BOL1", "BOL2"}},
      {"Fuser", {"FUSE", "FUS1", "FUS2"}},
      {"Laser", {"LASE", "LAS1", "LAS2"}},
      {"Rocket", {"ROCK", "ROC1", "ROC2"}},
      {"Gravity", {"GRAV", "GRA1", "GRA2"}},
      {"Cluster", {"CLUS", "CLU1", "CLU2"}},
      {"Flak", {"FLAK", "FLA1"}},
      {"Beam", {"BEAM", "BEA1"}},
      {"None", {}},
  }};
  return weapons;
}

// Must stay the index of "None", the last row: it is the upper bound in GetWeaponName and ends the
// talent search just before that row.
constexpr int kNoWeapon = 8;

std::string FloatText(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no terminating zero, so the length comes from the returned end pointer. It
  // also ignores the locale, which keeps the decimal mark a '.' and leaves ',' free as the
  // separator in colour texts.
  return std::string(buffer.data(), result.ptr);
}
}  // namespace

int Calc_Helper::GetWeaponNumber(const std::string& weaponName) {
  const auto& weapons = Weapons();
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weaponName == weapons[i].name) return static_cast<int>(i);
  // Unlike the other two lookups this fallback is silent, and 0 is also the number of "Bolter".
  return 0;
}

std::string Calc_Helper::GetWeaponName(int weaponNumber) {
  if (weaponNumber < 0 || weaponNumber > kNoWeapon) {
    Log::Warn("WeaponNumber not found:", weaponNumber);
    return Weapons()[0].name;
  }
  return Weapons()[static_cast<size_t>(weaponNumber)].name;
}

std::vector<std::string> Calc_Helper::GetWeaponTalentName(const std::string& weaponName) {
  const auto& weapons = Weapons();
  for (size_t i = 0; i < kNoWeapon; ++i)
    if (weaponName == weapons[i].name) return weapons[i].talents;
  Log::Warn("No talent for weapon: ", weaponName);
  return weapons[0].talents;
}

Vector2 Calc_Helper::ConvertWorldToCanvas(const Canvas* canvasBase, const Vector2& worldObject) {
  const Camera* camera = Camera::main();
  if (!camera) {
    Log::Warn("Calc_Helper: no main camera to place a world point on a canvas");
    return Vector2::zero();
  }
  const RectTransform* rect = canvasBase ? canvasBase->GetComponent<RectTransform>() : nullptr;
  if (!rect) {
    Log::Warn("Calc_Helper: no canvas rectangle to place a world point on");
    return Vector2::zero();
  }
  const Vector3 v = camera->WorldToViewportPoint(Vector3(worldObject.x, worldObject.y, 0));
  const Vector2 s = rect->rect().size();
  // Viewport coordinates run from 0 to 1 from a corner, so half the size is subtracted to measure
  // from the centre. On a 1920 by 1080 canvas, viewport (0.75, 0.5) becomes (480, 0).
  return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}

Vector3 Calc_Helper::GetWorldPositionOnPlane3D(const Vector3& screenPosition, float z) {
  const Camera* camera = Camera::main();
  if (!camera) {
    Log::Warn("Calc_Helper: no main camera to cast a screen point onto the plane z = ", z);
    return Vector3::zero();
  }
  return camera->ScreenToWorldPointOnPlane(screenPosition, z);
}

Vector2 Calc_Helper::GetWorldPositionOnPlane(const Vector3& screenPosition, float z) {
  const Vector3 point = GetWorldPositionOnPlane3D(screenPosition, z);
  return {point.x, point.y};
}

Quaternion Calc_Helper::GetAngleFromXAxis(const Vector2& Tpoint1, const Vector2& Tpoint2) {
  const Vector2 d = Tpoint2 - Tpoint1;
  float a = Vector2::Angle(d, Vector2::up());
  // Angle is unsigned, from 0 to 180, so the cross product's sign tells left from right. A
  // direction straight right measures 90, has a negative cross product and becomes 270, giving an
  // x rotation of 180; straight left stays 90 and gives 0.
  if (Mathf::CrossZ(Vector2::up(), d.normalized()) < 0) a = 360.0f - a;
  return Quaternion::Euler(a - 90.0f, 0.0f, 90.0f);
}

// The result isn't clamped: 0.6 gives 0.5, but 1.0 gives 1.5 and 0.2 gives -0.5.
float Calc_Helper::MinMaxAdjuster(float currentFloat) { return (currentFloat - 0.4f) / 0.4f; }

float Calc_Helper::GetRB2DAngle(const Vector2& from, const Vector2& to) {
  const float angle = Vector2::Angle(from, to);
  // A quarter turn clockwise gives -360 - 90 = -450, the same heading as -90 but a full turn
  // further. Compare such results modulo 360.
  if (Mathf::CrossZ(from, to) < 0) return -360.0f - angle;
  return angle;
}

Vector2 Calc_Helper::VectorSmoothDamp(const Vector2& current, const Vector2& destination, Vector2& velocity,
                                      float time) {
  const float x = Mathf::SmoothDamp(current.x, destination.x, velocity.x, time);
  const float y = Mathf::SmoothDamp(current.y, destination.y, velocity.y, time);
  return {x, y};
}

Vector2 Calc_Helper::GetTangeantOnCurve(const AnimationCurve& curve, float time) {
  const float before = curve.Evaluate(time - 0.03f);
  const float after = curve.Evaluate(time + 0.03f);
  // The vector runs from the later sample back to the earlier one, so x is always about -3. On a
  // curve rising with slope 1, y is 50 * -0.06 = -3 as well.
  return Vector2(-0.06f, before - after) * 50.0f;
}

std::string Calc_Helper::ProvideConsumableName(int consumableNumber) {
  switch (consumableNumber) {
    case 0: return "CON1";
    case 1: return "CON2";
    case 2: return "CON3";
    default:
      Log::Warn("No consumable found");
      return "CON1";
  }
}

Gradient Calc_Helper::ProvideGradient(const std::vector<Color>& colors, const std::vector<float>& times) {
  if (colors.size() != times.size())
    Log::Warn("Calc_Helper: ", colors.size(), " gradient colours but ", times.size(),
              " times; the entries without a partner are dropped");
  std::vector<GradientColorKey> colorKeys;
  const size_t count = std::min(colors.size(), times.size());
  for (size_t i = 0; i < count; ++i) colorKeys.push_back({colors[i], times[i]});
  Gradient gradient;
  // The alpha keys are fixed, so the alpha of the given colours has no key of its own here.
  gradient.SetKeys(std::move(colorKeys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
  return gradient;
}

std::string Calc_Helper::ColorToString(const Color& color) {
  return FloatText(color.r) + "," + FloatText(color.g) + "," + FloatText(color.b) + "," + FloatText(color.a);
}

Color Calc_Helper::ParseColor(const std::string& text) {
  // Channels the text doesn't reach keep these values: "0.5,0.25" gives red 0.5, green 0.25, blue
  // 0 and alpha 1.
  Color color = Color::black();
  float* channels[] = {&color.r, &color.g, &color.b, &color.a};
  size_t from = 0;
  for (float* channel : channels) {
    if (from > text.size()) break;
    // After a trailing comma, from equals the text's length; substr accepts that and yields an
    // empty part, which goes through the same parse.
    const size_t comma = text.find(',', from);
    const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!Numerics::TryParseFloatLenient(part, *channel))
      Log::Warn("Calc_Helper: '", part, "' in the colour text '", text, "' is not a number; the channel is kept");
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return color;
}
