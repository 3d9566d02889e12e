// A link marker: it sits on a linked ship and goes when that ship leaves play.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Ship_Behaviour;

class LinkerMarkerScript : public Component {
  GAME_COMPONENT(LinkerMarkerScript)
public:
  Ref<Ship_Behaviour> SBToFollow;

  // Follows the ship, or is despawned once it is no longer in play.
  void Update() override;
  // Sets the ship to sit on; called without one (a clip event cannot carry a ship) it keeps
  // the ship it has.
  void InitLinkerMarker(Ship_Behaviour* enemyToFollow);
  // The clip-bound form, without a ship.
  void InitLinkerMarker() { InitLinkerMarker(nullptr); }
  void CallDestroy();
};
