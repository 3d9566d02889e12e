// The start every run benchmark shares: the source tree's tables, a fresh engine on seed 1, a
// new player's record with its first talents and the given turret weapons, and the run scene.
#pragma once
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/TalentOrganiser.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

inline void StartRunBench(const std::vector<std::string>& weapons) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  Engine::Reset();
  Random::Seed(1);
  SavableManager::ResetForTests();
  SavableManager::LoadData("", "");
  TalentOrganiser::CreateStringFromButtonParameters();
  SavableManager::SetTypeOfWeapon(weapons);
  SceneManager::LoadSceneNow("ArcadeScene");
}
