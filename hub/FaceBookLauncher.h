// Starts the social network's SDK when the game opens and reports the app's activation;
// its object survives every scene change afterwards.
#pragma once
#include "platform/Component.h"

class FaceBookLauncher : public Component {
  GAME_COMPONENT(FaceBookLauncher)
public:
  // Activates the app when the SDK is ready, else initialises it with InitCallback; then
  // keeps this object across scene loads.
  void Awake() override;
  // Completion of the SDK's initialisation. It touches no state of the launcher, so the SDK
  // may call it after the launcher is gone.
  static void InitCallback();
};
