// The start scene's opening: sets the frame rate, makes the text and sound services that
// outlive every scene, then swaps the black screen for the title, one step per frame.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "run/WorldGenManager.h"

class StartLoader : public Component {
  GAME_COMPONENT(StartLoader)
public:
  // Templates of the two services that outlive every scene.
  Ref<GameObject> startTextManager;
  Ref<GameObject> startAudioManager;
  Ref<GameObject> blackScreen;
  Ref<GameObject> titleObject;
  // The level generator of the start scene; nothing reads it.
  Ref<WorldGenManager> startWorldGen;

  // Frame rate 60, then DelayedLaunch.
  void Start() override;
  Task DelayedLaunch();

  // Whether DelayedLaunch has shown the title.
  bool titleShown() const { return titleShown_; }

private:
  void EnsureTextManager();
  void EnsureAudioManager();

  bool titleShown_ = false;
};
