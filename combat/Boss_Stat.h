// The phased boss. For now a stand-in with no behaviour; the bosses' issue builds it.
#pragma once
#include "combat/Ship_Behaviour.h"

class Boss_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Boss_Stat)
public:
  void Awake() override;
};
