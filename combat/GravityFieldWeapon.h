// A holding field a template can carry: enemies inside it leave their formation and drift as
// dynamic bodies; leaving it, they carry on their formation from where they drifted to.
#pragma once
#include "platform/Component.h"

class Collider2D;

class GravityFieldWeapon : public Component {
  GAME_COMPONENT(GravityFieldWeapon)
public:
  void OnTriggerEnter2D(Collider2D& other) override;
  // Unlike the well it leaves the body dynamic and its velocity as it is.
  void OnTriggerExit2D(Collider2D& other) override;
};
