#include <gtest/gtest.h>

#include <vector>

#include "combat/BulletBolter.h"
#include "content/WeaponContent.h"
#include "hub/IdleGameManager.h"
#include "platform/audio/AudioBackend.h"
#include "run/RunSceneFixture.h"

namespace {

class WeaponSoundTest : public RunSceneTest {
protected:
  // BolterShot plays in one second with `count` cannons made since the counters' reset.
  size_t ShotsPerSecondWith(int count) {
    IdleGameManager::ResetBulletCount();
    std::vector<BulletBolter*> cannons;
    for (int i = 0; i < count; ++i)
      cannons.push_back(Instantiate(Templates::Get(WeaponContent::kBolterCannon))->GetComponent<BulletBolter>());
    AudioBackend::ClearRecord();
    for (BulletBolter* cannon : cannons) cannon->FireBolter();
    Step(60);
    for (BulletBolter* cannon : cannons) cannon->StopBolter();
    return AudioBackend::CountPlays("BolterShot");
  }
};

TEST_F(WeaponSoundTest, ThreeBoltersPlayOneShotLoopEveryNinetyMilliseconds) {
  StartRun();
  // One loop of 0.09 s waits, each ending on a frame of 1/60 s: 10 to 11 plays in a second.
  const size_t plays = ShotsPerSecondWith(3);
  EXPECT_GE(plays, 10u);
  EXPECT_LE(plays, 12u);
}

TEST_F(WeaponSoundTest, FromTwelveBoltersTheShotLoopStillWaitsAFrame) {
  StartRun();
  const size_t plays = ShotsPerSecondWith(12);  // a period of 0 s
  EXPECT_GE(plays, 59u);
  EXPECT_LE(plays, 61u);
}

}  // namespace
