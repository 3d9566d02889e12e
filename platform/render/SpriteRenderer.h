// A sprite in the world: which sprite (by name, until there is art), its tint with alpha,
// and its flips. Kept as data for tests and for the front end that draws it.
#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/render/Renderer.h"

class SpriteRenderer : public Renderer {
  GAME_COMPONENT(SpriteRenderer)
public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(const std::string& name) { sprite_ = name; }
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};
