#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/Loader.h"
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

// The loading starts in the first frame (frame 1). Its first wait is 1 s (60 frames) and
// its last 0.5 s (30 frames); every other step follows one frame after the one before. The
// save-loading routine lets one frame pass and hands back to the loading as it ends.
const std::vector<StepAt> kTraceWithSaveLoad = {
    {0, 1},  {1, 61},  {2, 62},  {3, 63},  {4, 64},  {5, 65},  {6, 66},
    {7, 67}, {8, 68},  {9, 69},  {10, 70}, {11, 71}, {Loader::kLoadingFinished, 101}};
const std::vector<StepAt> kTraceWithSaveInMemory = {
    {0, 1},  {1, 61}, {3, 62},  {4, 63},  {5, 64},  {6, 65}, {7, 66},
    {8, 67}, {9, 68}, {10, 69}, {11, 70}, {Loader::kLoadingFinished, 100}};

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

  EXPECT_EQ(TraceLoading(loader), kTraceWithSaveLoad);
  ASSERT_TRUE(SM::SavableState());
  EXPECT_EQ(*SM::PlayerData, PlayerSettings());
  EXPECT_TRUE(log.Contains("Loader: the online save copy is skipped"));
  EXPECT_TRUE(log.Contains("File not existing, trying to restore by creating a new one"));
  EXPECT_TRUE(log.Contains("No SaveString found, writing a new one"));
  // The managers that outlive scenes and the hub's ship are made from their templates.
  EXPECT_TRUE(TreeConverter::instance);
  EXPECT_TRUE(TextManager::instance);
  EXPECT_TRUE(AudioManager::instance);
  ASSERT_TRUE(SpaceShipManager::instance);
  EXPECT_TRUE(SpaceShipManager::isIdle);
  EXPECT_TRUE(SpaceShipManager::instance->spaceShipInstance);
  // A new player has no talent string: no version check.
  EXPECT_FALSE(loader->shouldDisplayMaj);
  EXPECT_FALSE(log.Contains("version check"));
  EXPECT_FALSE(LoadingScreen()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LoaderTest, ReturningPlayerLoadsTheSaveFileAndChecksTheVersionOncePerProcess) {
  UseRecord(900, "TAL101");
  SM::PlayerData->missionProgress = "ZONE01-1-0-0";
  ASSERT_FALSE(SM::SaveData().empty());
  ResetProcessState();

  Loader* loader = LoadHub();
  EXPECT_EQ(TraceLoading(loader), kTraceWithSaveLoad);
  EXPECT_TRUE(log.Contains("Saved Data Loaded"));
  EXPECT_EQ(SM::CurrencyA(), 900);
  EXPECT_TRUE(log.Contains("Update all Button Parameters"));
  EXPECT_FALSE(log.Contains("No SaveString found"));
  EXPECT_TRUE(loader->shouldDisplayMaj);
  EXPECT_EQ(log.Count("Loader: the version check is skipped"), 1u);
  EXPECT_FALSE(log.Contains("online save copy"));
  // Step 2 read the mission progress into the registry.
  ASSERT_TRUE(MissionTracker::instance);
  MissionTracker* registry = MissionTracker::instance.get();
  EXPECT_EQ(registry->GetMissionByName("ZONE01")->objectivesSuccess, (std::vector<bool>{true, false, false}));

  // The hub opens again after a run: the record in memory is kept as it is.
  SM::SetCurrencyA(901);
  SM::SetMissionProgress("ZONE01-0-0-0");
  SceneManager::LoadScene("IdleScene");
  Step();
  Loader* again = GameObject::FindObjectOfType<Loader>();
  ASSERT_NE(again, loader);
  EXPECT_EQ(FromFrameOne(TraceLoading(again)), kTraceWithSaveInMemory);
  EXPECT_EQ(SM::CurrencyA(), 901);
  EXPECT_EQ(log.Count("Saved Data Loaded"), 1u);
  EXPECT_EQ(log.Count("Loader: the version check is skipped"), 1u);
  // The registry outlived the scene and step 2 did not read the strings again.
  EXPECT_EQ(MissionTracker::instance.get(), registry);
  EXPECT_EQ(registry->GetMissionByName("ZONE01")->objectivesSuccess, (std::vector<bool>{true, false, false}));
}

TEST_F(LoaderTest, ReturnFromARunSkipsTheSaveLoadAndConvertsAnOldSaveAtTheEnd) {
  UseRecord(500, "TAL101");
  SM::PlayerData->gameVersion = 0.0f;
  const PlayerSettings* record = SM::PlayerData.get();

  Loader* loader = LoadHub();
  EXPECT_EQ(TraceLoading(loader), kTraceWithSaveInMemory);
  EXPECT_EQ(SM::PlayerData.get(), record);
  EXPECT_EQ(SM::CurrencyA(), 500);
  EXPECT_FALSE(log.Contains("Loader: step 2,"));
  EXPECT_FALSE(loader->shouldDisplayMaj);
  EXPECT_FALSE(log.Contains("version check"));
  EXPECT_TRUE(log.Contains("Loader: step 12, old-save conversion skipped: IdleGameManager.OldResourceConversion is not built yet"));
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
    EXPECT_EQ(cap.Contains("Loader: the online save copy is skipped"), c.asksOnline);
  }
}

}  // namespace
