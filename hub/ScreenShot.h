// Marker component of the start scene's screenshot rig: it carries no state and no behaviour,
// so scenes can keep the object while nothing in the game acts on it.
#pragma once
#include "platform/Component.h"

class ScreenShot : public Component {
  GAME_COMPONENT(ScreenShot)
};
