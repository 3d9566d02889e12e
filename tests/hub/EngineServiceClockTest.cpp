// The clock of the service inside a headless game: every reply has the time of the frame its
// request was sent in, however late the service's thread answers, so that a hub played from
// the same save ends in the same state; a service that does not honour request times keeps
// its own clock whatever a client says.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/EngineServiceClock.h"
#include "hub/WebService.h"
#include "platform/Engine.h"
#include "platform/WebRequest.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {
using SM = SavableManager;
constexpr int64_t kEpoch = LocalService::kEpoch;

class EngineServiceClockTest : public HubLoadingTest {
protected:
  void TearDown() override {
    StopStalling();
    EngineServiceClock::Unbind();
    HubLoadingTest::TearDown();
  }
  // From the next frame on, the service's thread holds each request for a random time of up
  // to `most` ms: long enough, mostly, for the game to begin its next frame meanwhile.
  void StallAtRandom(unsigned seed, int most) {
    rng_.seed(seed);
    stallHook_ = Engine::AddStageHook(FrameStage::Input, [this, most] {
      GameService::Faults faults;
      faults.stallMs = static_cast<int>(rng_() % static_cast<unsigned>(most + 1));
      service_->SetFaults(faults);
    });
  }
  void StopStalling() {
    if (stallHook_) Engine::RemoveStageHook(stallHook_);
    stallHook_ = 0;
    if (service_) service_->SetFaults({});
  }
  std::string ClockAddress() const { return WebService::Address(WebService::kClockPath, "get_ServerTime", {}); }

  std::mt19937 rng_;
  int stallHook_ = 0;
};

TEST_F(EngineServiceClockTest, EachReplyHasTheTimeOfTheFrameItsRequestWasSentIn) {
  EngineServiceClock::Bind(service_->clock(), kEpoch);
  StallAtRandom(7, 12);
  // Frames of 0.3 s: most frames begin in another second than the one before.
  std::vector<std::pair<WebRequest, int64_t>> sent;
  for (int frame = 0; frame < 40; ++frame) {
    Engine::Tick(0.3f);
    sent.emplace_back(WebRequest::Get(ClockAddress()), kEpoch + static_cast<int64_t>(Time::realtimePrecise()));
  }
  Engine::Tick(0.3f);
  Engine::Tick(0.3f);
  for (const auto& [request, expected] : sent) {
    ASSERT_TRUE(request.isDone());
    ASSERT_FALSE(request.isError()) << request.error();
    EXPECT_EQ(request.text(), std::to_string(expected));
  }
}

TEST_F(EngineServiceClockTest, AServiceThatDoesNotHonourRequestTimesKeepsItsOwnClock) {
  EngineServiceClock::Bind(service_->clock(), kEpoch);
  service_->clock().HonourRequestClock(false);
  service_->clock().SetFixed(kEpoch + 5000);
  Engine::Tick(0.3f);
  WebRequest request = WebRequest::Get(ClockAddress());
  Step(2);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.text(), std::to_string(kEpoch + 5000));
  // A time the service can't read is no time: the service's own clock answers.
  EXPECT_EQ(service_->clock().Now("soon"), kEpoch + 5000);
  EXPECT_EQ(service_->clock().Now(""), kEpoch + 5000);
}

// The same save played in the hub for 200 s, without and with the service's thread held at
// random: the hub ends in the same state with the same stored times (the daily mission,
// due at the first reading, is renewed on the grid of two readings).
TEST_F(EngineServiceClockTest, TheSameHubPlayEndsTheSameHowEverLateTheServiceAnswers) {
  auto play = [&](unsigned stalled) {
    Engine::Reset();
    UseRecord(1000, "AUTO10PLSM10LASE10MISS10GRAV10CLUS10LINK10GAMM10DRQT05CRIT05TURR03");
    SM::PlayerData->timerToServer = static_cast<int>(kEpoch - 5000);
    SM::PlayerData->timerToChest = static_cast<int>(kEpoch - 5000);
    SM::PlayerData->lastMissionTimer = static_cast<int>(kEpoch - 2 * 86400 - 5000);
    SM::PlayerData->amountCurrencyC = 10.0f;
    EXPECT_FALSE(SM::SaveData().empty());
    ResetProcessState();
    EngineServiceClock::Bind(service_->clock(), kEpoch);
    if (stalled) StallAtRandom(stalled, 12);
    Loader* loader = LoadHub();
    for (int frame = 0; frame < 700 && (!loader || !loader->loadingFinished()); ++frame) Engine::Tick(0.3f);
    EXPECT_TRUE(loader && loader->loadingFinished());
    for (int frame = 0; frame < 700; ++frame) Engine::Tick(0.3f);
    const std::string state = ScriptedPlayer::HubStateLine() + " timerToServer=" + std::to_string(SM::TimerToServer()) +
                              " timerToChest=" + std::to_string(SM::TimerToChest()) +
                              " lastMissionTimer=" + std::to_string(SM::LastMissionTimer());
    StopStalling();
    return state;
  };
  const std::string calm = play(0);
  EXPECT_NE(calm.find("timerToServer=17000002"), std::string::npos) << calm;  // read on the engine's time
  for (unsigned seed : {11u, 12u, 13u}) EXPECT_EQ(play(seed), calm) << seed;
}

}  // namespace
