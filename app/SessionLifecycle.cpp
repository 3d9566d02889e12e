#include "app/SessionLifecycle.h"

#include <csignal>
#include <random>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/frontend/FrontEnd.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
// The size of a headless session's screenshot: a phone's portrait screen at half size.
constexpr int kOffscreenWidth = 540, kOffscreenHeight = 960;
}  // namespace

void SessionLifecycle::Interrupt() { g_interrupted = 1; }
bool SessionLifecycle::Interrupted() { return g_interrupted != 0; }

bool SessionLifecycle::Begin(const CommandLine& options) {
  if (!options.dataDir.empty()) Device::SetDataDirectory(options.dataDir);
  // Without --seed every session plays differently.
  const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  Random::Seed(seed);
  Preferences::Load();
  Log::Info("data directory: ", Device::DataDirectory(), ", game data: ", GameData::Folder(), ", random seed ", seed);
  if (!SceneManager::HasBuilder(options.startScene)) {
    Log::Error("no scene named '", options.startScene, "' is built into this game");
    return false;
  }
  return true;
}

void SessionLifecycle::LoadFirstScene(const CommandLine& options) { SceneManager::LoadSceneNow(options.startScene); }

int SessionLifecycle::End(const CommandLine& options) {
  if (Interrupted()) Log::Info("interrupted");
  int code = 0;
  if (!options.screenshot.empty()) {
    // Headless, the last frame is drawn off-screen for the picture.
    if (!FrontEnd::isOpen()) FrontEnd::OpenOffscreen(kOffscreenWidth, kOffscreenHeight);
    if (!FrontEnd::SaveScreenshot(options.screenshot)) code = 1;
  }
  Engine::Quit();
  Preferences::Save();
  Log::Info("session ended after ", Time::unscaledTime(), " s (", Time::frameCount(), " frames)");
  FrontEnd::Close();
  // The scenes go before the process's statics do, so no object outlives the handle table.
  Engine::Reset();
  return code;
}
