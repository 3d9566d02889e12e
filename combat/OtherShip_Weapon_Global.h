// Base of the weapons of enemies, boss parts and drones. A weapon that returns its own object
// to the pool when its shot ends is kept as an inactive template and fired as a pooled copy
// per shot; a particle gun battery, which never leaves, fires in place.
#pragma once
#include "platform/Component.h"

class GameObject;
class Ship_Behaviour;
class Transform;

class OtherShip_Weapon_Global : public Component {
  GAME_COMPONENT(OtherShip_Weapon_Global)
public:
  // One shot from `launcher` at `targetShip`; the base does nothing.
  virtual void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform);
  // True for weapons whose object goes back to the pool when the shot ends (laser, missile,
  // beam, heal, tether); false for those that stay (particle guns).
  virtual bool ReturnsToPoolAfterShot() const { return false; }

  // Fires `weapon` for `launcher`: in place when it stays, else as a pooled copy of its object
  // placed at the launcher under `parent` (by default the parent of spawned objects). Returns
  // the weapon that fired.
  static OtherShip_Weapon_Global* Fire(OtherShip_Weapon_Global& weapon, Ship_Behaviour& launcher,
                                       Ship_Behaviour* targetShip, GameObject* parent = nullptr);

  // A launcher or target of a shot that has died, been parked in the pool (pooled ships are
  // never destroyed) or been destroyed: the shot ends without damage.
  static bool ShipGone(const Ship_Behaviour* ship);

protected:
  // Whether game time moved on in this frame: the laser's and the beam's frame counts skip
  // frames under the pause screen or the continue offer.
  static bool GameTimeAdvanced();
};
