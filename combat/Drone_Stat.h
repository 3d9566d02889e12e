// A companion drone of the player's ship, of kind "Attack" or "Recover": a ship that takes no
// damage. It holds what the ship's assembly sets and calls; the drones' steering, combat and
// specials complete this class.
#pragma once
#include <string>

#include "combat/Ship_Behaviour.h"

class Drone_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Drone_Stat)
public:
  // The special beam formation is running.
  static inline bool specialMoveActivated = false;

  // "Attack" or "Recover", from the drone's template.
  std::string droneType;
  // Position of the drone in its kind's list of the ship manager.
  int droneIndex = 0;
  // This drone takes part in the special beam formation.
  bool specialMove = false;
  // The ship manager's hub flag, taken when the drone starts.
  bool isOnIdle = false;

  // The drone's own start: it keeps the orbit speed of its template.
  void Start() override;

  // Unless in the special formation, back beside the ship: its position + (-4, 0).
  void ReplaceDrone();
  // The elite drone bonus: every drone switches to its alternative weapon or shield.
  static void BonusAttackCorveit(bool state);
};
