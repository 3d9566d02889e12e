#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include <string>
#include <vector>

#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "core/CanvasScript.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/UIManager.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "hub/MissionTracker.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using SM = SavableManager;

class LoaderTest : public HubLoadingTest {
protected:
  static GameObject* LoadingScreen() { return GameObject::FindObjectOfType<Loader>()->loadingScreen.get(); }
};

using Did = std::vector<std::string>;

// The ways into the hub that the traces below follow.
enum class Entry {
  NewPlayer,        // first start, nothing saved
  ReturningPlayer,  // first start with a save file and a talent string
  BackFromARun,     // the record is in memory, the managers that outlive scenes too
  FirstHubOfARecordInMemory,  // the record is in memory, nothing else is
};

// What each step of the hub's loading does, frame by frame. The loading starts in the first
// frame (frame 1). Its first wait is 1 s (60 frames) and its last 0.5 s (30 frames); every
// other step follows one frame after the one before. The save-loading routine lets one frame
// pass and hands back to the loading as it ends; without it step 2 is not run. Moving work
// from one step to another changes these traces.
std::vector<StepAt> ExpectedTrace(Entry entry, const Did& lastStepExtra = {}) {
  const bool loadsSave = entry == Entry::NewPlayer || entry == Entry::ReturningPlayer;
  const bool checksVersion = entry == Entry::ReturningPlayer;
  const bool makesServices = entry != Entry::BackFromARun;
  const bool newPlayer = entry == Entry::NewPlayer;
  auto made = [&](const char* what) { return makesServices ? Did{std::string("made ") + what} : Did{}; };
  auto join = [](Did a, const Did& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };

  std::vector<StepAt> trace;
  trace.push_back({0, 1, made("text lookup")});
  long long frame = 62;
  if (newPlayer) {
    // The web service is asked for its copy: its reply comes the next frame.
    trace.push_back({1, 61, {"Loader: Trying to fetch saveString Online"}});
    trace.push_back({2, 63,
                     {"made record", "SAVE CHECK: line acquired: ",
                      "File not existing, trying to restore by creating a new one",
                      "Loader: step 2, mission progress and best scores read"}});
    frame = 64;
  } else if (loadsSave) {
    trace.push_back({1, 61, {"made record", "loading the save file /home/player/gamedata/persistent/localData.binary",
                             "Saved Data Loaded"}});
    trace.push_back({2, 62, {"Loader: step 2, mission progress and best scores read"}});
    frame = 63;
  } else {
    trace.push_back({1, 61, {}});
  }
  trace.push_back({3, frame++,
                   newPlayer ? Did{"No SaveString found, writing a new one",
                                   "Loader: step 3, a new player: the name entry opens with the interface"}
                             : Did{"Update all Button Parameters"}});
  trace.push_back({4, frame++, join(made("talent statistics"), {"Tree Loaded"})});
  trace.push_back({5, frame++, join(made("advert cache"), makesServices ? Did{"AdMob Cache: Requesting video", "AdMob Cache: Initalize AdMobCache"} : Did{})});
  trace.push_back({6, frame++, {"made ship manager", "made hub ship"}});
  // The interface is built (a new player is sent to the name entry, which says nothing).
  trace.push_back({7, frame++,
                   join(made("sound service"),
                        Did{"made sound sources"})});
  // Without a run's results and outside the tutorial the hub ends with the welcome-back board.
  trace.push_back({8, frame++, {"made hub controller", "No End Game Result"}});
  // The level generator enters the saved biome as the backdrop; a save that names none (a new
  // save: zone 0, biome 0) gets the first biome of the first zone, said as such, not an error.
  trace.push_back({9, frame++,
                   {"made level generator",
                    "WORLDGEN RECAP: currentScene is [ Idle Scene ], currentGameMode is [ Run ], requestedBiome is [ "
                    "No_Env ], missionName is [ No mission ], objectives are [  ]!",
                    "WorldGenManager: the save names no biome at zone 0 and biome 0; the backdrop shows biome 1 of zone 0",
                    "Green Fields"}});
  // The first clock reading, started at step 9, finds a save never read before: it only sets
  // the timers. The hub music follows one frame after its routine starts.
  trace.push_back({10, frame++, {}});
  // Back from a run the save was read at the first visit: this reading pays the time since
  // then (none on the service's fixed clock), checks the present and the daily mission, and
  // shows the welcome-back board that step 8 asked for.
  const Did clockReading =
      entry == Entry::BackFromARun
          ? Did{"Timer to server is 1700000000and timer to chest was 1699996400", "Daily Check Called"}
          : Did{};
  trace.push_back({11, frame, join(clockReading, {"sound IdleAmbient", "sound MenuBGM"})});
  // The interface's click when the hub shows.
  const Did revealed = join({"gone loading screen"}, lastStepExtra);
  const Did revealedWithClick = join(revealed, {"sound NutMenu01"});
  if (checksVersion) {
    // The version check's reply comes one frame after step 12.
    trace.push_back({12, frame + 30, revealedWithClick});
    trace.push_back({Loader::kLoadingFinished, frame + 31,
                     {"La version actuelle est la bonne version", "Loader: hub loaded"}});
  } else {
    trace.push_back({Loader::kLoadingFinished, frame + 30, join(revealed, {"Loader: hub loaded", "sound NutMenu01"})});
  }
  return trace;
}

// The trace moved so that step 0 falls in frame 1.
std::vector<StepAt> FromFrameOne(std::vector<StepAt> trace) {
  const long long shift = trace.empty() ? 0 : trace.front().frame - 1;
  for (StepAt& s : trace) s.frame -= shift;
  return trace;
}

TEST_F(LoaderTest, NewPlayerLoadsStepByStepIntoANewRecord) {
  Loader* loader = LoadHub();
  ASSERT_NE(LoadingScreen(), nullptr);
  EXPECT_TRUE(LoadingScreen()->activeSelf());
  EXPECT_EQ(loader->loadingStep(), -1);

  EXPECT_EQ(TraceLoading(loader), ExpectedTrace(Entry::NewPlayer));
  ASSERT_TRUE(SM::SavableState());
  // A new record, with the first talent and skin strings written from the catalogue's data.
  PlayerSettings record = *SM::PlayerData;
  ASSERT_TRUE(record.stringTalentTree && record.stringWeaponColors);
  EXPECT_EQ(record.stringTalentTree->substr(0, 18), "AUTO01PLSM00LASE00");
  EXPECT_NE(record.stringTalentTree->find("TURR01"), std::string::npos);
  EXPECT_EQ(record.stringWeaponColors->substr(0, 8), "SHSK0101");
  record.stringTalentTree.reset();
  record.stringWeaponColors.reset();
  // The first clock reading of a save never read: the present and the daily mission are due.
  EXPECT_EQ(record.timerToServer, LocalService::kEpoch);
  EXPECT_EQ(record.timerToChest, LocalService::kEpoch - 3600);
  EXPECT_EQ(record.lastMissionTimer, LocalService::kEpoch - 86400);
  record.timerToServer = record.timerToChest = record.lastMissionTimer = 0;
  EXPECT_EQ(record, PlayerSettings());
  EXPECT_TRUE(log.Contains("Loader: Trying to fetch saveString Online"));
  EXPECT_TRUE(log.Contains("File not existing, trying to restore by creating a new one"));
  EXPECT_TRUE(log.Contains("No SaveString found, writing a new one"));
  // The new player is sent to the name entry once; the interface cleared the flag.
  EXPECT_FALSE(UIManager::firstLoad);
  EXPECT_TRUE(NameEntryPanel::instance && CanvasScript::Find(NameEntryPanel::kPanel)->canvas->enabled());
  // The managers that outlive scenes and the hub's ship are made from their templates.
  EXPECT_TRUE(TreeConverter::instance);
  EXPECT_TRUE(TextManager::instance);
  EXPECT_TRUE(AudioManager::instance);
  ASSERT_TRUE(SpaceShipManager::instance);
  EXPECT_TRUE(SpaceShipManager::isIdle);
  EXPECT_TRUE(SpaceShipManager::instance->spaceShipInstance);
  // A new player has no talent string: no version check.
  EXPECT_FALSE(loader->shouldDisplayMaj);
  EXPECT_FALSE(log.Contains("La version actuelle"));
  EXPECT_FALSE(LoadingScreen()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LoaderTest, ReturningPlayerLoadsTheSaveFileAndChecksTheVersionOncePerProcess) {
  UseRecord(900, "AUTO03");
  SM::PlayerData->missionProgress = "ZONE01-1-0-0";
  ASSERT_FALSE(SM::SaveData().empty());
  ResetProcessState();

  Loader* loader = LoadHub();
  EXPECT_EQ(TraceLoading(loader), ExpectedTrace(Entry::ReturningPlayer));
  EXPECT_TRUE(log.Contains("Saved Data Loaded"));
  EXPECT_EQ(SM::CurrencyA(), 900);
  EXPECT_TRUE(log.Contains("Update all Button Parameters"));
  EXPECT_FALSE(log.Contains("No SaveString found"));
  EXPECT_TRUE(loader->shouldDisplayMaj);
  EXPECT_EQ(log.Count("La version actuelle est la bonne version"), 1u);
  EXPECT_FALSE(log.Contains("fetch saveString Online"));
  // Step 2 read the mission progress into the registry.
  ASSERT_TRUE(MissionTracker::instance);
  MissionTracker* registry = MissionTracker::instance.get();
  EXPECT_EQ(registry->GetMissionByName("ZONE01")->objectivesSuccess, (std::vector<bool>{true, false, false}));

  // The hub opens again after a run (longer than the advert cache's first video takes to
  // load): the record in memory is kept as it is.
  StepSeconds(2.0f);
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));
  SM::SetCurrencyA(901);
  SM::SetMissionProgress("ZONE01-0-0-0");
  SceneManager::LoadScene("IdleScene");
  Step();
  Loader* again = GameObject::FindObjectOfType<Loader>();
  ASSERT_NE(again, loader);
  EXPECT_EQ(FromFrameOne(TraceLoading(again)), ExpectedTrace(Entry::BackFromARun));
  EXPECT_EQ(SM::CurrencyA(), 901);
  EXPECT_EQ(log.Count("Saved Data Loaded"), 1u);
  EXPECT_EQ(log.Count("La version actuelle est la bonne version"), 1u);
  // The registry outlived the scene and step 2 did not read the strings again.
  EXPECT_EQ(MissionTracker::instance.get(), registry);
  EXPECT_EQ(registry->GetMissionByName("ZONE01")->objectivesSuccess, (std::vector<bool>{true, false, false}));
}

TEST_F(LoaderTest, ReturnFromARunSkipsTheSaveLoadAndConvertsAnOldSaveAtTheEnd) {
  UseRecord(500, "AUTO03");
  SM::PlayerData->gameVersion = 0.0f;
  const PlayerSettings* record = SM::PlayerData.get();

  Loader* loader = LoadHub();
  // The conversion shows its panel, saves and refreshes the currency display.
  EXPECT_EQ(TraceLoading(loader),
            ExpectedTrace(Entry::FirstHubOfARecordInMemory,
                          {"/home/player/gamedata/persistent/localData_backup.binary",
                           "no backup copy of /home/player/gamedata/persistent/localData.binary: cannot open "
                           "/home/player/gamedata/persistent/localData.binary: No such file or directory",
                           "Game saved!"}));
  EXPECT_EQ(SM::PlayerData.get(), record);
  // 500 A at the first format is 500 / 15 = 33 A; the record is at format 1 now.
  EXPECT_EQ(SM::CurrencyA(), 33);
  EXPECT_EQ(SM::GameVersion(), 1.0f);
  EXPECT_FALSE(log.Contains("Loader: step 2,"));
  EXPECT_FALSE(loader->shouldDisplayMaj);
  EXPECT_FALSE(log.Contains("version check"));
  // The help popup's conversion entry shows the amounts before and after.
  const UIManager* ui = UIManager::instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->helpEntries[16]->activeInHierarchy());
  EXPECT_EQ(ui->oldResA->text(), "500");
  EXPECT_EQ(ui->newResAll->text(), "33");
  EXPECT_FALSE(LoadingScreen()->activeSelf());
}

TEST_F(LoaderTest, RunLeftWhilePausedStillLetsTheHubLoad) {
  UseRecord(1);
  Time::SetTimeScaleAndStep(0.0f, 0.0f);
  Loader* loader = LoadHub();
  Step();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  StepSeconds(1.5f);
  EXPECT_FALSE(loader->loadingFinished());
  EXPECT_TRUE(LoadingScreen()->activeSelf());
  StepSeconds(0.5f);
  EXPECT_TRUE(loader->loadingFinished());
}

// Where the save comes from, for each state of the save file, its backup and the
// preference copy. Each source holds its own currency A.
TEST_F(LoaderTest, SaveLoadOrder) {
  enum class Kept { Missing, Good, Corrupt, OtherDevice };
  struct Case {
    const char* name;
    Kept file, backup, preferenceCopy;
    int currencyA;
    bool asksOnline;
  };
  const Case cases[] = {
      {"all present", Kept::Good, Kept::Good, Kept::Good, 1001, false},
      {"corrupt file", Kept::Corrupt, Kept::Good, Kept::Good, 1002, false},
      {"both files corrupt", Kept::Corrupt, Kept::Corrupt, Kept::Good, 1003, false},
      {"everything corrupt or gone", Kept::Corrupt, Kept::Corrupt, Kept::Missing, 140, false},
      {"no file", Kept::Missing, Kept::Good, Kept::Good, 1003, false},
      {"only the backup", Kept::Missing, Kept::Good, Kept::Missing, 1002, false},
      {"only a corrupt backup", Kept::Missing, Kept::Corrupt, Kept::Missing, 140, true},
      {"only the preference copy", Kept::Missing, Kept::Missing, Kept::Good, 1003, false},
      {"copy of another device", Kept::Missing, Kept::Missing, Kept::OtherDevice, 140, true},
      {"nothing", Kept::Missing, Kept::Missing, Kept::Missing, 140, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetProcessState();
    Preferences::DeleteAll();
    FileSystem::Delete(kSaveFile);
    FileSystem::Delete(kBackupFile);

    UseRecord(1002);
    SM::SaveData();
    UseRecord(1001);
    SM::SaveData();
    UseRecord(1003);
    const std::string copy = SM::WriteData();
    SM::SavePlayerPref(copy);

    auto keep = [](Kept kept, const std::string& path) {
      if (kept == Kept::Missing) FileSystem::Delete(path);
      if (kept == Kept::Corrupt) FileSystem::WriteAll(path, "not a save");
    };
    keep(c.file, kSaveFile);
    keep(c.backup, kBackupFile);
    if (c.preferenceCopy == Kept::Missing) Preferences::DeleteKey("local");
    if (c.preferenceCopy == Kept::OtherDevice) Preferences::SetString("local", "ffffffffffffffffffffffffffffffff" + copy);
    // The preference switches apply to whatever is loaded.
    Preferences::SetInt("soundState", 0);
    Preferences::Save();
    ResetProcessState();

    LogCapture cap;
    Loader* loader = LoadHub();
    StepSeconds(1.2f);
    ASSERT_GE(loader->loadingStep(), 3);
    EXPECT_EQ(SM::CurrencyA(), c.currencyA);
    EXPECT_FALSE(SM::SoundState());
    EXPECT_EQ(cap.Contains("Loader: Trying to fetch saveString Online"), c.asksOnline);
  }
}

}  // namespace

// The count of finished hub loadings, which the session watches instead of searching the
// scene for the loader: it moves in the very frame a loading ends, once per loading, and not
// for a hub left before its loading ended.
TEST_F(LoaderTest, FinishedLoadingsCountEachHubLoadedToItsEndInItsFrame) {
  UseRecord(1);
  const int before = Loader::FinishedLoadings();
  Ref<Loader> first = LoadHub();
  for (int frame = 0; frame < 600 && first && !first->loadingFinished(); ++frame) {
    EXPECT_EQ(Loader::FinishedLoadings(), before);
    Step();
  }
  ASSERT_TRUE(first && first->loadingFinished());
  EXPECT_EQ(Loader::FinishedLoadings(), before + 1);
  StepSeconds(1.0f);
  EXPECT_EQ(Loader::FinishedLoadings(), before + 1);

  // A hub left while it loads counts nothing; the next one loaded to its end counts once.
  Ref<Loader> left = LoadHub();
  StepSeconds(0.5f);
  ASSERT_TRUE(left && !left->loadingFinished());
  Ref<Loader> second = LoadHub();
  ASSERT_TRUE(second && second.get() != left.get());
  StepSeconds(3.0f);
  ASSERT_TRUE(second->loadingFinished());
  EXPECT_EQ(Loader::FinishedLoadings(), before + 2);
}

namespace {
// Every widget of the loaded scenes, in hierarchy order: its path, its rectangle, where it
// sits on the screen and whether a canvas lays it out.
struct WidgetAt {
  std::string path;
  Rect rect;
  Vector3 position;
  bool byCanvas;
  bool operator==(const WidgetAt&) const = default;
};

std::vector<WidgetAt> Widgets() {
  std::vector<WidgetAt> widgets;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      for (RectTransform* w : root->GetComponentsInChildren<RectTransform>(true)) {
        std::string path = w->gameObject()->name();
        for (GameObject* o = w->gameObject()->parent(); o; o = o->parent()) path = o->name() + "/" + path;
        widgets.push_back({path, w->rect(), w->transform().position(), w->drivenByCanvas()});
      }
  return widgets;
}
}  // namespace

TEST_F(LoaderTest, TheInterfaceIsLaidOutAlikeEachTimeTheHubLoadsInOneProcess) {
  // Each load builds the interface anew, its objects often where the last load's were: what
  // a widget keeps of its canvas and its parent must be its own. The hub is left once while
  // it loads and once for a run left at once, then loaded to its end again.
  UseRecord(1);
  TraceLoading(LoadHub());
  const std::vector<WidgetAt> first = Widgets();
  ASSERT_GT(first.size(), 1000u);

  LoadHub();
  StepSeconds(0.5f);
  Load("ArcadeScene");
  Step(3);
  TraceLoading(LoadHub());
  const std::vector<WidgetAt> again = Widgets();
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << first[i].path;
}
