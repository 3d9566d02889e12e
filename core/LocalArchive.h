// Two texts kept beside the save in the scenes; nothing reads or writes them.
// Kept so that the scenes' data has somewhere to go.
#pragma once
#include <string>

#include "platform/Component.h"

class LocalArchive : public Component {
  GAME_COMPONENT(LocalArchive)
public:
  std::string localStoreLine;
  std::string playerPseudo;
};
