// The Flak's holder on its turret: it makes the one link line of the scene and fires the link
// shot, which links the shoot order's enemies and marks each of them.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Ship_Behaviour;
class Transform;

class BulletFlak : public Component {
  GAME_COMPONENT(BulletFlak)
public:
  // The line template (a LinkerScript object).
  Ref<GameObject> linkerLine;
  // The one live line, shared by all Flak weapons.
  static inline Ref<GameObject> currentLinkerLine;
  // No link shot is being processed.
  static inline bool activateShoot = true;

  // Makes the line when there is none.
  void Setup(Transform* turret);
  // Fires the link shot over the whole shoot order, unless one is being processed.
  void ShootLinker(Transform* startPos, Ship_Behaviour* targetShip);
  // How many enemies one shot links: linkerNUMBER plus the number of Flak weapons.
  static int LinkCapacity();

private:
  Task LinkEnemies();
};
