// A component without behaviour, kept for the scenes that carry it; the rewarded videos are
// the advert cache's (AdMobCache).
#pragma once
#include "platform/Component.h"

class AdManager : public Component {
  GAME_COMPONENT(AdManager)
};
