#include "hub/StartLoader.h"

#include "platform/Log.h"
#include "platform/Time.h"

void StartLoader::Start() {
  Time::SetTargetFrameRate(60);
  StartTask("DelayedLaunch", DelayedLaunch());
}

Task StartLoader::DelayedLaunch() {
  if (blackScreen) blackScreen->SetActive(true);
  if (titleObject) titleObject->SetActive(false);
  EnsureTextManager();
  co_await NextFrame();

  EnsureAudioManager();
  co_await NextFrame();

  // One frame with nothing to do, so the services settle before the title appears.
  co_await NextFrame();

  if (blackScreen) blackScreen->SetActive(false);
  if (titleObject) titleObject->SetActive(true);
  titleShown_ = true;
}

// The text lookup lands with its own class; until then the start scene runs without it.
void StartLoader::EnsureTextManager() {
  Log::Info("StartLoader: text lookup skipped, TextManager is not built yet");
}

// The sound service lands with its own class; until then the game is silent.
void StartLoader::EnsureAudioManager() {
  Log::Info("StartLoader: sound service skipped, AudioManager is not built yet");
}
