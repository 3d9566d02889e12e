// An enemy's area heal: a circle that, when fired, brings every ship it overlaps (on the
// layers of its filter) back to full life at once, then returns to the pool when its
// particle effect has played.
#pragma once
#include <vector>

#include "combat/OtherShip_Weapon_Global.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/physics/ContactFilter2D.h"

class Collider2D;

class Heal_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(Heal_OtherWeapon)
public:
  static constexpr int kMaxContacts = 50;

  // The layers the heal reaches (set on the template).
  ContactFilter2D contactFilter;
  // The ships found under the circle (at most 50).
  std::vector<Ref<Collider2D>> getContacts = std::vector<Ref<Collider2D>>(kMaxContacts);

  // Starts the heal; the arguments are not used.
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
  bool ReturnsToPoolAfterShot() const override { return true; }

private:
  Task HealRoutine();
};
