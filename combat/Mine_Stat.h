// A mine dropped by an enemy. Only its type exists yet, so that an enemy can tell a mine
// template from a weapon; mines come with the shootable weapons.
#pragma once
#include "combat/Ship_Behaviour.h"

class Mine_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Mine_Stat)
};
