// Base of the widgets that draw something (images, texts): a tint colour, and whether the
// widget catches touches (a raycast target).
#pragma once
#include "platform/Color.h"
#include "platform/Component.h"

class RectTransform;

class Graphic : public Component {
public:
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform* rectTransform() const;
  // Enabled, on an active object, with no disabled canvas on it or above it.
  bool IsDrawn() const;

  // Widgets are laid out by a RectTransform; one is added when missing.
  void Awake() override;

protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
  Color color_ = Color::white();
  bool raycastTarget_;
};
