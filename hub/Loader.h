// The hub's loading sequence: every time "IdleScene" opens, it loads the save (once per
// process) and builds the hub in thirteen numbered steps, one frame apart unless a step waits.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Loader : public Component {
  GAME_COMPONENT(Loader)
public:
  // The value of loadingStep() once the last step has run.
  static constexpr int kLoadingFinished = 13;

  // Templates of the managers the loading makes when none is alive. They stay empty until
  // the managers exist as components (see the step functions below).
  Ref<GameObject> treeConverter;
  Ref<GameObject> spaceShipLoader;
  Ref<GameObject> idleGameManager;
  Ref<GameObject> worldGenManager;
  Ref<GameObject> textManager;
  Ref<GameObject> audioManager;
  // Covers the hub until step 12.
  Ref<GameObject> loadingScreen;
  // Nothing reads it.
  Ref<GameObject> savableManager;
  // Whether the loading ends with the version check: set when this loading read the save
  // and found a talent string.
  bool shouldDisplayMaj = false;

  // Starts DelayedLoading.
  void Start() override;

  // Steps 0 to 12.
  Task DelayedLoading();
  // Makes the save record current: the save file (which falls back to its backup and the
  // preference copy), else the preference copy, else a backup left without its file, else
  // the web service's copy, else a new record; then the preference switches. Ends one
  // frame later.
  Task LoadDataRoutine();
  // Compares the build's version with the web service's.
  Task VersionCheckRoutine();

  // The step the loading has reached: -1 before step 0, then 0 to 12, kLoadingFinished
  // once step 12 (with its version check) is over.
  int loadingStep() const { return step_; }
  bool loadingFinished() const { return step_ == kLoadingFinished; }
  // How many hub loadings have reached their end in this process, counted in the frame each
  // ends: a watcher compares two readings instead of searching the scene for the loader.
  static int FinishedLoadings() { return finishedLoadings_; }

private:
  void EnterStep(int step);

  // One function per step (or part of a step). Those whose manager does not exist yet log
  // which one is missing and do nothing; each becomes a call when its class lands.
  void ShowLoadingScreen();
  void EnsureTextManager();
  void ReadMissionProgress();
  void ApplyTalentStrings();
  void LoadTalentStatistics();
  void EnsureAdvertCache();
  void LoadHubShip();
  void PrepareHubServices();
  void CheckGameResult();
  void StartHubLoop();
  void StartHubMusic();
  void LateInterfaceUpdate();
  void RevealHub();
  void ConvertOldSave();

  int step_ = -1;
  static inline int finishedLoadings_ = 0;
};
