#include "hub_ui/ButtonToSceneIdle.h"

#include "core/AudioManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/SceneManager.h"

void ButtonToSceneIdle::ToSceneIdle() {
  // A second tap would queue a second load of the hub behind the first.
  if (routine_.Running()) return;
  routine_ = StartTask("ToIdleRoutine", ToIdleRoutine());
}

Task ButtonToSceneIdle::ToIdleRoutine() {
  if (loadingObject) loadingObject->SetActive(true);
  if (AudioManager::instance)
    AudioManager::instance->PlaySoundIdleNut("NutMenu01");
  else
    Log::Warn("ButtonToSceneIdle: no sound service for the click");
  co_await NextFrame();
  SceneManager::LoadScene("IdleScene");
}

GAME_OPERATION(ButtonToSceneIdle, ToSceneIdle);
