// A gauge showing a fraction: an interface image filled in tiers with optional tier and
// gradient colours and a blink when full, or a world sprite scaled along x.
#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/Ref.h"

class Animator;
class Image;
class SpriteRenderer;
class Transform;

class GaugeSprite : public Component {
  GAME_COMPONENT(GaugeSprite)
public:
  static constexpr const char* kBlinkParameter = "Blink";

  Ref<Image> fill;
  // Replaced by the image on the gauge's own object, when there is one.
  Ref<Image> backGround;
  // Coloured with the fill.
  Ref<Image> icon;
  // The world sprite of a world gauge.
  Ref<Transform> inGameFill;
  bool shouldChangeColor = false;
  Color fullColor = Color::white();
  Gradient colorOverFill;
  bool shouldColorbyPalier = false;
  std::vector<Color> PalierColors;
  // Under the first tier; its alpha is the background's alpha at every tier.
  Color baseBackColor = Color::white();
  bool shouldBlinkWhenFull = false;
  bool shouldColorWhenFull = false;
  bool isUIGauge = true;
  Ref<SpriteRenderer> fillSR;
  Ref<Animator> selfAnim;

  // An interface gauge when `fill` is set, else a world gauge drawn by `inGameFill`.
  void Awake() override;

  // Shows `percent` (0 to 1) split into `progressionTimes` tiers; a `percent` that is not a
  // number shows an empty gauge with a diagnostic.
  void UpdateGauge(float percent, int progressionTimes);
  void UpdateImage(float percent, int progressionTimes);
  void UpdateSpriteRenderer(float percent);
  // The gradient's colour at `percent`.
  Color UpdateColor(float percent) const;
};
