// The start scene's two link buttons: each opens one of the game's social-network pages in
// the desktop's browser (through Application::OpenURL, never a shell).
#pragma once
#include <string>

#include "platform/Component.h"

class StartSceneScript : public Component {
  GAME_COMPONENT(StartSceneScript)
public:
  std::string twitterURL;
  std::string facebookURL;

  // Bound to the link buttons.
  void LinkTwitter();
  void LinkFacebook();
};
