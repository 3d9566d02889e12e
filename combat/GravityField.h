// A crushing field a template can carry: for 3 s, every enemy collider tagged "Enemy" that
// enters it and is still in play half a second later is destroyed and counted as a kill.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Collider2D;

class GravityField : public Component {
  GAME_COMPONENT(GravityField)
public:
  static constexpr float kLifeSeconds = 3.0f;
  static constexpr float kCrushSeconds = 0.5f;

  float attractionForce = 1;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

private:
  Task Life();
  Task Crush(Ref<Collider2D> collider);
};
