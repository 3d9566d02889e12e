#include "app/HeadlessSession.h"

#include <csignal>
#include <random>

#include <algorithm>

#include "content/GameDataCheck.h"
#include "content/HeadlessAutoStart.h"
#include "content/MissionContent.h"
#include "hub/MissionHandOff.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "run/ScriptedPlayer.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
}

void HeadlessSession::Interrupt() { g_interrupted = 1; }

int HeadlessSession::Run() {
  if (!options_.dataDir.empty()) Device::SetDataDirectory(options_.dataDir);
  // Without --seed every session plays differently.
  const uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
  Random::Seed(seed);
  Preferences::Load();
  Log::Info("data directory: ", Device::DataDirectory(), ", game data: ", GameData::Folder(), ", random seed ", seed);

  // A broken table would give a game that misbehaves far from the cause: refuse to start.
  const std::vector<std::string> faults = GameDataCheck::Run();
  if (!faults.empty()) {
    Log::Error("the game's data has ", faults.size(), " fault(s), the game does not start:");
    for (const std::string& f : faults) Log::Error("  ", f);
    return 1;
  }
  if (!options_.mission.empty()) {
    const std::vector<std::string> names = MissionContent::Names();
    if (std::find(names.begin(), names.end(), options_.mission) == names.end()) {
      std::string known;
      for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
      Log::Error("no mission named '", options_.mission, "'; the missions are: ", known);
      return 2;
    }
    MissionHandOff::directStartMission = options_.mission;
  }

  if (!SceneManager::HasBuilder(options_.startScene)) {
    Log::Error("no scene named '", options_.startScene, "' is built into this game");
    return 1;
  }
  HeadlessAutoStart::enabled = true;  // no one to tap the start button
  SceneManager::LoadSceneNow(options_.startScene);
  if (options_.autoplay) ScriptedPlayer::Create();
  const float frame = 1.0f / 60.0f;
  // Real seconds and game seconds agree until the game changes the time scale; the session
  // is measured in real (engine) seconds so that a paused game still ends.
  while (Time::realtimePrecise() + 1e-6 < options_.seconds && !g_interrupted && !Engine::QuitRequested())
    Engine::Tick(frame);
  if (g_interrupted) Log::Info("interrupted");
  Engine::Quit();
  Preferences::Save();
  Log::Info("session ended after ", Time::unscaledTime(), " s (", Time::frameCount(), " frames)");
  // The scenes go before the process's statics do, so no object outlives the handle table.
  Engine::Reset();
  return 0;
}
