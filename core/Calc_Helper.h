// Static helpers shared across the game: weapon names, numbers and talent codes, screen and
// canvas geometry, orientation, smoothing, consumable names, gradients and colour texts.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class AnimationCurve;
class Canvas;

class Calc_Helper {
public:
  Calc_Helper() = delete;

  // "Bolter" 0, "Fuser" 1, "Laser" 2, "Rocket" 3, "Gravity" 4, "Cluster" 5, "Flak" 6,
  // "Beam" 7, "None" 8; any other name (the empty one included) 0.
  static int GetWeaponNumber(const std::string& weaponName);
  // The name of 0 to 8; any other number logs and gives "Bolter".
  static std::string GetWeaponName(int weaponNumber);
  // The weapon's talent codes ("BOLT", "BOL1", "BOL2" for "Bolter"...); "None", any other
  // name or the empty one logs and gives the codes of "Bolter".
  static std::vector<std::string> GetWeaponTalentName(const std::string& weaponName);

  // A world point as a position on the canvas measured from its centre, through the main
  // camera's viewport. Without a camera or a canvas: a diagnostic and (0, 0).
  static Vector2 ConvertWorldToCanvas(const Canvas* canvasBase, const Vector2& worldObject);
  // Where the main camera's ray through a screen point meets the plane of constant z.
  // Without a camera: a diagnostic and the origin.
  static Vector3 GetWorldPositionOnPlane3D(const Vector3& screenPosition, float z);
  static Vector2 GetWorldPositionOnPlane(const Vector3& screenPosition, float z);
  // The rotation that points an object from the first point to the second.
  static Quaternion GetAngleFromXAxis(const Vector2& Tpoint1, const Vector2& Tpoint2);
  // (currentFloat - 0.4) / 0.4: a multiplier of 0.4 to 0.8 as a gauge fill of 0 to 1.
  static float MinMaxAdjuster(float currentFloat);

  // The unsigned angle in degrees between two directions; -360 minus it when the second
  // lies clockwise of the first.
  static float GetRB2DAngle(const Vector2& from, const Vector2& to);
  // A critically damped step from `current` towards `destination`, x and y separately, over
  // `time` seconds; the caller keeps `velocity` between calls.
  static Vector2 VectorSmoothDamp(const Vector2& current, const Vector2& destination, Vector2& velocity, float time);
  // 50 x (-0.06, value at time - 0.03 minus value at time + 0.03).
  static Vector2 GetTangeantOnCurve(const AnimationCurve& curve, float time);
  // 0 "CON1", 1 "CON2", 2 "CON3"; anything else logs and gives "CON1".
  static std::string ProvideConsumableName(int consumableNumber);
  // One colour key per colour at its time, full opacity at 0 and 1. With fewer times than
  // colours (or the reverse) the extra entries are dropped with a diagnostic.
  static Gradient ProvideGradient(const std::vector<Color>& colors, const std::vector<float>& times);
  // Red, green, blue and alpha as shortest decimal texts with '.', joined by ",".
  static std::string ColorToString(const Color& color);
  // The text split at ",", parts read into red, green, blue and alpha in turn, starting
  // from opaque black. A part that is not a number leaves its channel with a diagnostic;
  // parts after the fourth are ignored.
  static Color ParseColor(const std::string& text);
};
