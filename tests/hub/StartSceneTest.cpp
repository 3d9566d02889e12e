#include "platform/audio/AudioBackend.h"
#include "core/AudioManager.h"
#include "core/TextManager.h"
#include <string>
#include <vector>

#include "content/HeadlessAutoStart.h"
#include "hub/IdleGameManager.h"
#include "core/SavableManager.h"
#include "hub/FaceBookLauncher.h"
#include "hub/Loader.h"
#include "hub/StartLoader.h"
#include "hub/StartSceneScript.h"
#include "hub_ui/ButtonToSceneIdle.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/SocialSdk.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using SM = SavableManager;

class StartSceneTest : public HubLoadingTest {
protected:
  static std::string ActiveScene() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
  }
  // Runs frames until the hub's loading is over.
  static bool RunUntilHubLoaded(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      Engine::Tick();
      Loader* loader = GameObject::FindObjectOfType<Loader>();
      if (loader && loader->loadingFinished()) return true;
    }
    return false;
  }
};

TEST_F(StartSceneTest, TitleReplacesTheBlackScreenOnTheFourthStep) {
  Load("StartScene");
  auto* loader = GameObject::FindObjectOfType<StartLoader>();
  ASSERT_NE(loader, nullptr);
  Ref<GameObject> black = loader->blackScreen;
  Ref<GameObject> title = loader->titleObject;
  ASSERT_TRUE(black && title);

  Step();  // step 1
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_TRUE(black->activeSelf());
  EXPECT_FALSE(title->activeSelf());
  EXPECT_TRUE(TextManager::instance);
  EXPECT_FALSE(AudioManager::instance);
  Step();  // step 2
  EXPECT_TRUE(AudioManager::instance);
  Step();  // step 3: nothing
  EXPECT_FALSE(loader->titleShown());
  EXPECT_FALSE(title->activeSelf());
  Step();  // step 4
  EXPECT_TRUE(loader->titleShown());
  EXPECT_FALSE(black->activeSelf());
  EXPECT_TRUE(title->activeSelf());

  // Nobody presses the start button: the game stays on the title.
  EXPECT_EQ(GameObject::Find("HeadlessAutoStart"), nullptr);
  StepSeconds(2);
  EXPECT_EQ(ActiveScene(), "StartScene");
}

// The button of the object at `path` in the start scene.
Button* ButtonAt(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  return object ? object->GetComponent<Button>() : nullptr;
}

TEST_F(StartSceneTest, StartButtonShowsTheLoadingObjectAndLoadsTheHubOnce) {
  Load("StartScene");
  // Under the hidden title, the button can't be pressed yet.
  GameObject* title = GameObject::FindObjectOfType<StartLoader>()->titleObject.get();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->FindByPath("StartButton")->GetComponent<Button>()->Press());
  Step(4);
  Button* start = ButtonAt("Canvas/Title/StartButton");
  ASSERT_NE(start, nullptr);
  auto* toIdle = start->GetComponent<ButtonToSceneIdle>();
  ASSERT_NE(toIdle, nullptr);
  Ref<GameObject> loading = toIdle->loadingObject;
  ASSERT_TRUE(loading);
  EXPECT_FALSE(loading->activeSelf());

  ASSERT_TRUE(start->Press());
  ASSERT_TRUE(start->Press());  // a second tap before the hub loads
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(ActiveScene(), "StartScene");
  Step();
  EXPECT_EQ(ActiveScene(), "IdleScene");
  EXPECT_EQ(AudioBackend::CountPlays("NutMenu01"), 1u);
  EXPECT_EQ(GameObject::FindObjectOfType<ButtonToSceneIdle>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<Loader>(), nullptr);
}

TEST_F(StartSceneTest, LinkButtonsOpenTheSocialPages) {
  Load("StartScene");
  Step(4);
  auto* links = GameObject::FindObjectOfType<StartSceneScript>();
  ASSERT_NE(links, nullptr);
  ASSERT_NE(ButtonAt("Canvas/Title/SocialLinks/TwitterButton"), nullptr);
  ASSERT_NE(ButtonAt("Canvas/Title/SocialLinks/FacebookButton"), nullptr);
  ASSERT_TRUE(ButtonAt("Canvas/Title/SocialLinks/TwitterButton")->Press());
  ASSERT_TRUE(ButtonAt("Canvas/Title/SocialLinks/FacebookButton")->Press());
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{links->twitterURL, links->facebookURL}));
}

// Held upright or sideways, every point of the play button is the play button: the social
// links never lie over it.
TEST_F(StartSceneTest, TheSocialLinksNeverCoverPlay) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    Screen::SetResolution(w, h);
    Load("StartScene");
    for (int i = 0; i < 5; ++i) Step();  // the title shows
    GameObject* play = GameObject::Find("StartButton");
    ASSERT_TRUE(play && play->activeInHierarchy()) << w << "x" << h;
    Vector3 corners[4];
    play->GetComponent<RectTransform>()->GetWorldCorners(corners);
    for (float fx : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f})
      for (float fy : {0.05f, 0.5f, 0.95f}) {
        const Vector2 at(corners[0].x + (corners[2].x - corners[0].x) * fx, corners[0].y + (corners[2].y - corners[0].y) * fy);
        const std::vector<GameObject*> hits = EventSystem::RaycastAll(at);
        ASSERT_FALSE(hits.empty()) << w << "x" << h << " at " << at.x << "," << at.y;
        EXPECT_EQ(hits.front()->name(), "StartButton") << w << "x" << h << " at " << at.x << "," << at.y;
      }
  }
}

TEST_F(StartSceneTest, SocialSdkStartsOnceAndItsLauncherOutlivesTheStartScene) {
  Load("StartScene");
  Ref<GameObject> launcher = GameObject::Find("FaceBookLauncher");
  ASSERT_TRUE(launcher);
  EXPECT_FALSE(SocialSdk::IsInitialized());
  Step();  // the SDK completes its initialisation at the start of the next frame
  EXPECT_TRUE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::ActivationCount(), 1);

  SceneManager::LoadScene("IdleScene");
  Step();
  EXPECT_TRUE(launcher);

  // A launcher made while the SDK is up only reports the activation.
  GameObject::Create("SecondLauncher")->AddComponent<FaceBookLauncher>();
  EXPECT_EQ(SocialSdk::ActivationCount(), 2);

  // A failed initialisation is only logged.
  SocialSdk::ResetForTests();
  FaceBookLauncher::InitCallback();
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

TEST_F(StartSceneTest, HubSavesOnPauseAndOnAQuitThatNoPauseHasCovered) {
  UseRecord(10);
  LoadHub();
  ASSERT_TRUE(RunUntilHubLoaded());
  ASSERT_TRUE(IdleGameManager::instance);
  IdleGameManager::instance->currentAwaiting = 4;  // the idle pool reaches the save
  const int before = Preferences::SaveCount();

  Engine::SetPaused(true);
  EXPECT_EQ(Preferences::SaveCount(), before + 1);
  EXPECT_TRUE(FileSystem::FileExists(kSaveFile));
  EXPECT_EQ(SM::CurrencyA(), 14);
  Engine::Quit();  // the pause has saved already
  EXPECT_EQ(Preferences::SaveCount(), before + 1);

  Engine::SetPaused(false);
  SM::SetCurrencyA(11);
  IdleGameManager::instance->currentAwaiting = 5;
  Engine::Quit();  // what was done after the resume is saved
  EXPECT_EQ(Preferences::SaveCount(), before + 2);
  ResetProcessState();
  SM::LoadData(kSaveFile, "localData.binary");
  EXPECT_EQ(SM::CurrencyA(), 16);
}

TEST_F(StartSceneTest, HubQuitBeforeTheSaveIsReadWritesNothing) {
  LoadHub();
  Step(10);
  Engine::SetPaused(true);
  Engine::Quit();
  EXPECT_FALSE(FileSystem::FileExists(kSaveFile));
  EXPECT_FALSE(Preferences::HasKey("local"));
}

// The headless game: it presses the start button itself, loads the hub, saves on quit, and
// the next start loads that save.
TEST_F(StartSceneTest, HeadlessGameReachesTheHubAndTheNextStartLoadsItsSave) {
  HeadlessAutoStart::enabled = true;
  Load("StartScene");
  ASSERT_TRUE(RunUntilHubLoaded());
  // The hub's backdrop environment is the active scene beside the hub.
  EXPECT_NE(SceneManager::GetSceneByName("IdleScene"), nullptr);
  EXPECT_EQ(ActiveScene(), "EnvScene_Campaign");
  EXPECT_TRUE(log.Contains("HeadlessAutoStart: pressing the start button"));
  EXPECT_TRUE(log.Contains("Loader: hub loaded"));
  ASSERT_TRUE(SM::SavableState());
  SM::SetCurrencyA(777);
  Engine::Quit();
  EXPECT_TRUE(FileSystem::FileExists(kSaveFile));

  // A new process.
  Engine::Reset();
  ResetProcessState();
  SocialSdk::ResetForTests();
  LogCapture second;
  Load("StartScene");
  ASSERT_TRUE(RunUntilHubLoaded());
  EXPECT_TRUE(second.Contains("Saved Data Loaded"));
  EXPECT_FALSE(second.Contains("File not existing"));
  EXPECT_EQ(SM::CurrencyA(), 777);
}

}  // namespace
