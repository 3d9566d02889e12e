#include "app/SessionLifecycle.h"

#include <algorithm>
#include <csignal>
#include <random>

#include "app/LocalWebService.h"
#include "content/GameDataCheck.h"
#include "content/MissionContent.h"
#include "content/SceneTemplates.h"
#include "core/SaveStorage.h"
#include "hub/Loader.h"
#include "hub/MissionHandOff.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/audio/AudioBackend.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/render/Screen.h"
#include "run/ArcadeGameManager.h"
#include "run/ScriptedPlayer.h"

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
// The size of a headless session's screenshot: a phone's screen at half size.
constexpr int kOffscreenLong = 960, kOffscreenShort = 540;
}  // namespace

bool SessionLifecycle::Landscape(const CommandLine& options) { return options.startScene == "ArcadeScene"; }

void SessionLifecycle::Interrupt() { g_interrupted = 1; }
bool SessionLifecycle::Interrupted() { return g_interrupted != 0; }

bool SessionLifecycle::RunPlayedToTheHub(const CommandLine& options, bool inWindow) {
  // The hub loadings finished before the run was seen; -1 while no run is being watched.
  static int loadingsBeforeRun = -1;
  static int returns = 0;
  static double endAt = -1;
  static bool over = false;
  if (!options.autoplay || over) return over;
  // A run played, then a hub loaded to its end: one return.
  if (loadingsBeforeRun < 0 && ArcadeGameManager::instance) loadingsBeforeRun = Loader::FinishedLoadings();
  if (loadingsBeforeRun >= 0 && Loader::FinishedLoadings() > loadingsBeforeRun) {
    loadingsBeforeRun = -1;
    ++returns;
    Log::Info(ScriptedPlayer::HubStateLine());
    // A headless direct start ends in the hub at once; a player from the title stays for its
    // visit of the hub's boards, and a window shows the hub it came back to.
    if (returns >= options.runs && options.runs > 1) {
      std::string table = ScriptedPlayer::CampaignTable();
      for (size_t at = 0, end; (end = table.find('\n', at)) != std::string::npos; at = end + 1)
        Log::Info(table.substr(at, end - at));
    }
    if (returns >= options.runs)
      endAt = options.startScene == "ArcadeScene" && !inWindow ? 0 : Time::realtimePrecise() + kHubStaySeconds;
  }
  if (endAt >= 0 && Time::realtimePrecise() >= endAt) {
    over = true;
    Log::Info("the run has handed its results to the hub; the session ends");
  }
  return over;
}

int SessionLifecycle::Begin(const CommandLine& options) {
  if (!options.dataDir.empty()) Device::SetDataDirectory(options.dataDir);
  // Without --seed every session plays differently.
  const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  Random::Seed(seed);
  Preferences::Load();
  // Only tests read the record of plays; a session's would grow with every sound it plays.
  AudioBackend::SetRecording(false);
  // Without a network no advert is filled either.
  AdvertSettings ads = options.ads;
  if (options.offline) ads.mode = AdvertMode::NoFill;
  RewardedVideoService::Configure(ads);
  Log::Info("data directory: ", Device::DataDirectory(), ", game data: ", GameData::Folder(), ", random seed ", seed);
  // A broken table would give a game that misbehaves far from the cause: refuse to start.
  const std::vector<std::string> faults = GameDataCheck::Run();
  if (!faults.empty()) {
    Log::Error("the game's data has ", faults.size(), " fault(s), the game does not start:");
    for (const std::string& f : faults) Log::Error("  ", f);
    return 1;
  }
  if (!options.mission.empty()) {
    const std::vector<std::string> names = MissionContent::Names();
    if (std::find(names.begin(), names.end(), options.mission) == names.end()) {
      std::string known;
      for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
      Log::Error("no mission named '", options.mission, "'; the missions are: ", known);
      return 2;
    }
    MissionHandOff::directStartMission = options.mission;
  }
  if (!SceneManager::HasBuilder(options.startScene)) {
    Log::Error("no scene named '", options.startScene, "' is built into this game");
    return 1;
  }
  LocalWebService::Begin(options, !FrontEnd::isOpen());
  return 0;
}

void SessionLifecycle::LoadFirstScene(const CommandLine& options) {
  SceneManager::LoadSceneNow(options.startScene);
  // The hub's and the run's templates are built now, from the tables the start-up has parsed,
  // rather than in the frame that first switches to either scene. The parsed tables stay kept
  // for the whole session: every hub and every run reads them again.
  SceneTemplates::BuildAhead();
  if (!options.autoplay) return;
  ScriptedPlayer* player = ScriptedPlayer::Create();
  player->runsToPlay = options.runs;
  player->shopper = options.shopper == "none"       ? ScriptedPlayer::Shopper::None
                    : options.shopper == "cheapest" ? ScriptedPlayer::Shopper::Cheapest
                                                    : ScriptedPlayer::Shopper::Best;
  // From the hub the named mission is the one the player picks on the map when it can.
  if (options.startScene != "ArcadeScene") player->preferredMission = options.mission;
}

int SessionLifecycle::End(const CommandLine& options) {
  if (Interrupted()) Log::Info("interrupted");
  int code = 0;
  if (!options.screenshot.empty()) {
    // Headless, the last frame is drawn off-screen for the picture.
    if (!FrontEnd::isOpen()) {
      const bool wide = Screen::orientation() == Screen::Orientation::Landscape;
      FrontEnd::OpenOffscreen(wide ? kOffscreenLong : kOffscreenShort, wide ? kOffscreenShort : kOffscreenLong);
    }
    if (!FrontEnd::SaveScreenshot(options.screenshot)) code = 1;
  }
  Engine::Quit();  // the quit save; the web requests in flight are stopped and joined
  LocalWebService::End();
  // The quit has saved what it saves; a session whose data folder took nothing lost it all.
  if (!Preferences::Save() && SaveStorage::FilesWritten() == 0) {
    const std::string folder = Device::DataDirectory();
    Log::Error("nothing of this session could be saved: the data folder '", folder, "' ",
               FileSystem::DirectoryExists(folder) ? "is not writable" : "is missing and could not be made");
    if (code == 0) code = 1;
  }
  Log::Info("session ended after ", Time::unscaledTime(), " s (", Time::frameCount(), " frames)");
  FrontEnd::Close();
  // The scenes go before the process's statics do, so no object outlives the handle table.
  Engine::Reset();
  return code;
}
