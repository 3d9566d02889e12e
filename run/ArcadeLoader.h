// The run's loading: when "ArcadeScene" opens, makes every manager the run needs that is not
// already there and then starts the ship's launch. Started without the hub (a direct start),
// it first runs the hub's save and talent steps.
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
  // The talent statistics, made by a direct start (the hub keeps them otherwise).
  Ref<GameObject> treeConverter;
  // The mission registry's template, made by a direct start (the hub makes it otherwise).
  Ref<GameObject> missionTracker;
  Ref<GameObject> textManager;  // made by a direct start, which has had no start scene

  // Starts DelayedLoading by name.
  void Start() override;
  Task DelayedLoading();

  bool loadingFinished() const { return finished_; }

private:
  // No save in memory: the run was started without the hub.
  Task DirectStart();
  void LoadRunShip();
  void PrepareSounds();
  bool finished_ = false;
};
