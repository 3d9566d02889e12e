/*
 * Spreads the start scene's set-up over several frames. Start returns at once after launching
 * DelayedLaunch, which holds the black screen while each service gets a frame of its own, and
 * raises titleShown_ only once the title is active.
 */
#include "hub/StartLoader.h"

#include "core/AudioManager.h"
#include "core/TextManager.h"
#include "hub/ManagerSpawner.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"

void StartLoader::Start() {
  Time::SetTargetFrameRate(60);
  Screen::RequestOrientation(Screen::Orientation::Portrait);
  StartTask("DelayedLaunch", DelayedLaunch());
}

Task StartLoader::DelayedLaunch() {
  // Either object may be left unset in the scene; the launch then goes on without it.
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

void StartLoader::EnsureTextManager() {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(TextManager::instance), startTextManager, "text lookup");
}

void StartLoader::EnsureAudioManager() {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(AudioManager::instance), startAudioManager, "sound service");
}
