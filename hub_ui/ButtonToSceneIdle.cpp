#include "hub_ui/ButtonToSceneIdle.h"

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
  // The click "NutMenu01" comes with the sound service.
  Log::Info("ButtonToSceneIdle: click sound skipped, AudioManager is not built yet");
  co_await NextFrame();
  SceneManager::LoadScene("IdleScene");
}

GAME_OPERATION(ButtonToSceneIdle, ToSceneIdle);
