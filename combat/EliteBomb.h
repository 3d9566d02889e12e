// The bomb of the elite bomb bonus, spawned at the player's ship: its clips release its burst
// and then return it to the pool.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class EliteBomb : public Component {
  GAME_COMPONENT(EliteBomb)
public:
  // The burst template it releases.
  Ref<GameObject> burstToInstantiate;

  // Bound to the bomb's clips.
  void BurstInstantiation();
  void SelfDestruct();
};
