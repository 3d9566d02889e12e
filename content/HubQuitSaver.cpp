#include "content/HubQuitSaver.h"

#include "core/SavableManager.h"
#include "platform/Log.h"

void HubQuitSaver::OnApplicationPause(bool paused) {
  if (!paused) {
    // What the player does after resuming must reach the file at the quit.
    idleSave = false;
    return;
  }
  if (!SavableManager::SavableState()) return;  // the loading has not read the save yet
  SavableManager::SaveData();
  idleSave = true;
}

void HubQuitSaver::OnApplicationQuit() {
  if (idleSave || !SavableManager::SavableState()) return;
  SavableManager::SaveData();
}
