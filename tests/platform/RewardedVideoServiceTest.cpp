// The desktop's stand-in rewarded-video service: its settings, its thread, the frames its
// events arrive in, every mode, the pause while a video shows, the overlay and resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ads/AdvertOverlay.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/render/Screen.h"
#include "support/HeadlessFixture.h"

namespace {

// An empty scene: its builder adds nothing, so a test finds only the objects it or the service
// creates.
const SceneBuilderRegistration kScene("RewardedVideoServiceTest_Scene", [](Scene&) {});

// Hears the application's pauses, as the game's components do.
class PauseWitness : public Component {
  GAME_COMPONENT(PauseWitness)
public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// One raised event with the frame and thread it came in on, so tests can check when and where it
// was delivered as well as the order.
struct Heard {
  std::string event;
  long long frame;
  bool onMainThread;
};

class RewardedVideoServiceTest : public HeadlessTest {
protected:
  // Runs before each test, and the tests that loop call it again by hand for each case, paired
  // with TearDown. Clearing the list keeps one case's events out of the next.
  void SetUp() override {
    HeadlessTest::SetUp();
    Load("RewardedVideoServiceTest_Scene");
    // The test bodies step the engine from this same thread, so an event raised on any other
    // thread is noted with onMainThread false.
    main_ = std::this_thread::get_id();
    heard.clear();
  }

  // Leaves the fill time at its default, about 2 s, which LoadVideo relies on. Only the latest
  // subscription's number is kept, so a test that subscribes again can no longer unsubscribe the
  // earlier one through it.
  void Start(AdvertMode mode = AdvertMode::Filled, float videoSeconds = 5.0f) {
    AdvertSettings settings;
    settings.mode = mode;
    settings.videoSeconds = videoSeconds;
    RewardedVideoService::Configure(settings);
    RewardedVideoService::Initialize("app");
    subscription_ = RewardedVideoService::Subscribe(Recorder());
  }

  // Each callback holds a copy of the note lambda, which points back at this fixture, so the
  // callbacks must not be called once the fixture is gone.
  RewardedVideoEvents Recorder() {
    auto note = [this](const std::string& what) {
      heard.push_back({what, Time::frameCount(), std::this_thread::get_id() == main_});
    };
    RewardedVideoEvents e;
    e.loaded = [note] { note("loaded"); };
    // The message becomes part of the noted name, so the table of failed loads can tell one cause
    // from another.
    e.failedToLoad = [note](const std::string& m) { note("failed: " + m); };
    e.opening = [note] { note("opening"); };
    e.started = [note] { note("started"); };
    e.rewarded = [note](const std::string&, double) { note("rewarded"); };
    e.closed = [note] { note("closed"); };
    e.leftApplication = [note] { note("left"); };
    return e;
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const Heard& h : heard) names.push_back(h.event);
    return names;
  }

  // Waits just past the 2 s fill time, then forgets the "loaded" event, so what a test hears next
  // comes from showing the video.
  void LoadVideo() {
    RewardedVideoService::LoadAd("unit");
    StepSeconds(2.1f);
    heard.clear();
  }

  std::vector<Heard> heard;
  int subscription_ = 0;
  std::thread::id main_;
};

using Names = std::vector<std::string>;

TEST(AdvertSettingsTest, ModesAreReadAndBadOnesRefused) {
  std::string error;
  const auto fill = AdvertSettings::Parse("fill:3.5", error);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->mode, AdvertMode::Filled);
  EXPECT_EQ(fill->fillSeconds, 3.5f);
  EXPECT_EQ(fill->videoSeconds, 5.0f);
  const auto plain = AdvertSettings::Parse("fill", error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->fillSeconds, 2.0f);
  // Each name must survive the round trip: parsed into a mode, then given back unchanged by
  // Name().
  for (const char* name : {"no-fill", "load-error", "no-answer", "expired", "close-reward", "close-only", "left-app",
                           "show-fails", "duplicated", "inside-show"}) {
    const auto s = AdvertSettings::Parse(name, error);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->Name(), name);
  }
  // Nothing, a misspelling, a missing number, a negative one, not-a-number, plain letters, the
  // wrong case and a number too large. The error is emptied each time, so the message must come
  // from that very call.
  for (const char* bad : {"", "nofill", "fill:", "fill:-1", "fill:nan", "fill:abc", "FILL", "fill:1e9"}) {
    error.clear();
    EXPECT_FALSE(AdvertSettings::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(RewardedVideoServiceTest, ALoadIsAnsweredAtAFixedFrameOnTheMainThreadOneAtATime) {
  std::vector<long long> frames;
  // Two sessions in one test: the frames can match only if the frame count starts over with each
  // SetUp.
  for (int session = 0; session < 2; ++session) {
    SetUp();
    Start();
    RewardedVideoService::LoadAd("unit");
    // Asked for while the first load is pending: it is logged and dropped, so a single "loaded"
    // arrives.
    RewardedVideoService::LoadAd("unit");
    EXPECT_FALSE(RewardedVideoService::IsLoaded());
    StepSeconds(2.5f);
    ASSERT_EQ(Events(), Names{"loaded"});
    EXPECT_TRUE(heard[0].onMainThread);
    EXPECT_TRUE(RewardedVideoService::IsLoaded());
    frames.push_back(heard[0].frame);
    const std::vector<std::string> calls = RewardedVideoService::CallLog();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadAd(unit) ignored: a load is pending"), 1);
    heard.clear();
    TearDown();
  }
  // 2 s of frames of 1/60 s after the request, the same frame each session.
  EXPECT_EQ(frames[0], frames[1]);
  // 2 s at 60 frames a second is 120 frames; up to two more are accepted.
  EXPECT_GE(frames[0], 120);
  EXPECT_LE(frames[0], 122);
}

TEST_F(RewardedVideoServiceTest, LoadsThatFailOrNeverAnswer) {
  struct Case {
    AdvertMode mode;
    float after;
    Names events;
  };
  // The waits fit the modes: no-fill is answered within 2.5 s, a load error within 0.1 s, or six
  // frames, and no-answer stays silent for all of 30 s.
  const Case cases[] = {
      {AdvertMode::NoFill, 2.5f, {"failed: No fill"}},
      {AdvertMode::LoadError, 0.1f, {"failed: Network error"}},
      {AdvertMode::NoAnswer, 30.0f, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Start(c.mode);
    RewardedVideoService::LoadAd("unit");
    StepSeconds(c.after);
    EXPECT_EQ(Events(), c.events) << static_cast<int>(c.mode);
    EXPECT_FALSE(RewardedVideoService::IsLoaded());
    EXPECT_FALSE(RewardedVideoService::Show());
    // A failed load lets the next one go; an unanswered one keeps it waiting.
    RewardedVideoService::LoadAd("unit");
    const std::vector<std::string> calls = RewardedVideoService::CallLog();
    EXPECT_EQ(calls.back() == "LoadAd(unit) ignored: a load is pending", c.mode == AdvertMode::NoAnswer);
    TearDown();
  }
}

TEST_F(RewardedVideoServiceTest, WhatEachModeRaisesWhenAVideoIsShown) {
  struct Case {
    AdvertMode mode;
    bool accepted;
    Names events;
  };
  // ShowFails refuses the call itself, while Expired accepts it and then raises nothing, so a true
  // from Show() doesn't promise any event.
  const Case cases[] = {
      {AdvertMode::Filled, true, {"opening", "started", "rewarded", "closed"}},
      {AdvertMode::CloseThenReward, true, {"opening", "started", "closed", "rewarded"}},
      {AdvertMode::CloseOnly, true, {"opening", "started", "closed"}},
      {AdvertMode::LeftAppThenClose, true, {"opening", "started", "left", "closed"}},
      {AdvertMode::Duplicated, true, {"opening", "started", "rewarded", "rewarded", "closed", "closed"}},
      {AdvertMode::ShowFails, false, {}},
      {AdvertMode::Expired, true, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // A reference into the component's own list, so it follows later pauses but may be read only
    // before this round's TearDown.
    const std::vector<bool>& pauses = GameObject::Create("Witness")->AddComponent<PauseWitness>()->pauses;
    Start(c.mode);
    LoadVideo();
    EXPECT_EQ(RewardedVideoService::Show(), c.accepted) << static_cast<int>(c.mode);
    EXPECT_TRUE(heard.empty()) << "nothing is raised inside the show call";
    EXPECT_FALSE(RewardedVideoService::IsLoaded()) << "a video is shown once";
    // One frame is enough for the opening to arrive, and with it the pause.
    Step();
    if (!c.events.empty()) {
      EXPECT_TRUE(RewardedVideoService::IsShowing());
      EXPECT_EQ(pauses, std::vector<bool>{true});
    }
    // Outlasts the 5 s video that Start sets, so the closing events are in as well.
    StepSeconds(5.1f);
    EXPECT_EQ(Events(), c.events) << static_cast<int>(c.mode);
    for (const Heard& h : heard) EXPECT_TRUE(h.onMainThread);
    EXPECT_FALSE(RewardedVideoService::IsShowing());
    // One pause and one resume for a video that opened, even when "closed" is raised twice; none
    // at all when nothing opened.
    EXPECT_EQ(pauses, c.events.empty() ? std::vector<bool>{} : (std::vector<bool>{true, false}));
    TearDown();
  }
}

TEST_F(RewardedVideoServiceTest, InsideShowRaisesEverythingBeforeShowReturns) {
  Start(AdvertMode::InsideShow);
  LoadVideo();
  EXPECT_TRUE(RewardedVideoService::Show());
  EXPECT_EQ(Events(), (Names{"opening", "started", "rewarded", "closed"}));
  const long long frame = Time::frameCount();
  for (const Heard& h : heard) EXPECT_EQ(h.frame, frame);
  // Longer than the video: had the events also been queued for later frames, the count would pass
  // four.
  StepSeconds(6.0f);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(RewardedVideoServiceTest, AnUnsubscribedHandlerHearsNothingMoreAndAResetDropsWhatIsInFlight) {
  Start();
  RewardedVideoService::LoadAd("unit");
  // Taken out while the load is pending: the handler stays silent, yet the load completes, as
  // IsLoaded() shows.
  RewardedVideoService::Unsubscribe(subscription_);
  StepSeconds(2.5f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(RewardedVideoService::IsLoaded());

  subscription_ = RewardedVideoService::Subscribe(Recorder());
  ASSERT_TRUE(RewardedVideoService::Show());
  // No frame has run since Show(), so its events are still waiting when the reset drops them.
  Engine::Reset();
  EXPECT_FALSE(RewardedVideoService::IsInitialized());
  EXPECT_TRUE(RewardedVideoService::CallLog().empty());
  Load("RewardedVideoServiceTest_Scene");
  // Time enough for a 5 s video to open and close, had anything outlived the reset.
  StepSeconds(6.0f);
  EXPECT_TRUE(heard.empty());
  // The service starts anew.
  Start();
  LoadVideo();
  EXPECT_TRUE(RewardedVideoService::IsLoaded());
}

TEST_F(RewardedVideoServiceTest, InAWindowTheVideoCoversTheScreenUntilSkippedOrClosed) {
  // The first round skips the video after a second; the second watches it to the end and closes
  // it.
  for (const bool watch : {false, true}) {
    SetUp();
    RewardedVideoService::SetInteractive(true);
    Start();
    LoadVideo();
    ASSERT_TRUE(RewardedVideoService::Show());
    Step();
    GameObject* overlay = AdvertOverlay::Root();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder(), AdvertOverlay::kSortingOrder);
    // It takes every touch: whatever lies under the screen's centre, the video is on top.
    const std::vector<GameObject*> hits = EventSystem::RaycastAll({Screen::width() / 2.0f, Screen::height() / 2.0f});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name(), "Video");
    GameObject* skip = overlay->FindByPath("Video/Skip");
    GameObject* close = overlay->FindByPath("Video/Close");
    ASSERT_TRUE(skip && close);
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_FALSE(close->activeSelf());
    // At most one frame of the 5 s has gone, so the label must still read the full length.
    EXPECT_EQ(overlay->FindByPath("Video/Countdown/Label")->GetComponent<Text>()->text(), "5");
    if (watch) {
      RewardedVideoService::CloseVideo();  // too early: ignored
      // Past the end the close button takes the skip button's place, but the reward is held back
      // until it is pressed.
      StepSeconds(5.1f);
      EXPECT_EQ(Events(), (Names{"opening", "started"})) << "a window's video waits for the player";
      EXPECT_FALSE(skip->activeSelf());
      ASSERT_TRUE(close->activeSelf());
      EXPECT_TRUE(close->GetComponent<Button>()->Press());
    } else {
      StepSeconds(1.0f);
      EXPECT_TRUE(skip->GetComponent<Button>()->Press());
      EXPECT_TRUE(skip->GetComponent<Button>()->Press());  // a second tap adds nothing
    }
    // Lets the events of the press arrive and the overlay go; only the watched video brings a
    // reward.
    Step(2);
    EXPECT_EQ(Events(), watch ? (Names{"opening", "started", "rewarded", "closed"}) : (Names{"opening", "started", "closed"}));
    EXPECT_EQ(AdvertOverlay::Root(), nullptr);
    TearDown();
  }
}

}  // namespace
