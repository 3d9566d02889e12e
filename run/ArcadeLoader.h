// The run's loading: when "ArcadeScene" opens, makes every manager the run needs that is not
// already there, then (once the run controller's launch exists) hands over to it.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ArcadeLoader : public Component {
  GAME_COMPONENT(ArcadeLoader)
public:
  // Templates of the managers made when missing.
  Ref<GameObject> spaceShipManager;
  Ref<GameObject> audioManager;
  Ref<GameObject> arcadeSceneManager;
  Ref<GameObject> mouseCursor;
  Ref<GameObject> worldGenManager;
  Ref<GameObject> loadingScreenGO;

  // Starts DelayedLoading by name.
  void Start() override;
  Task DelayedLoading();

  bool loadingFinished() const { return finished_; }

private:
  void LoadRunShip();
  void PrepareSounds();
  bool finished_ = false;
};
