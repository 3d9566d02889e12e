// The harder variants of the turrets mission and of the mini-boss mission played headless by
// the scripted finger: the Citadel's mission lays its turret squares' markers, which the ship
// passes, and the Citadel fights to its last phase; the Hydra comes where its objective places
// it; and the first-time reward of a mission whose objectives are all met is paid once, in
// the hub that grades the run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/BossPart_Stat.h"
#include "combat/Boss_Stat.h"
#include "hub/Loader.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"
#include "run/TerrainTrigger.h"

namespace {

class HarderVariantsInPlayTest : public PlayTest {
protected:
  // The phased boss of the run, taken when it registers; the ship's x then.
  struct BossWatch {
    Ref<Boss_Stat> boss;
    float shipXAtArrival = 0;
    bool secondPhase = false, thirdPhase = false, thirdShield = false;
    void Look() {
      WorldGenManager* level = WorldGenManager::instance.get();
      if (!boss && level)
        if (auto* b = dynamic_cast<Boss_Stat*>(level->currentBoss.get())) {
          boss = b;
          shipXAtArrival = Ship() ? Ship()->transform().position().x : 0;
        }
      if (!boss) return;
      for (BossPart_Stat* p : boss->PartsOf(2)) secondPhase = secondPhase || p->activated;
      for (BossPart_Stat* p : boss->PartsOf(3)) thirdPhase = thirdPhase || p->activated;
      if (ParticleSystem* shield = boss->protecShieldPS03.get()) thirdShield = thirdShield || shield->isPlaying();
    }
  };

  // The terrain triggers of a type laid out now, by their x.
  static std::multiset<float> TriggersOfType(const std::string& type) {
    std::multiset<float> xs;
    GameObject* holder = WorldGenManager::triggersList.get();
    for (size_t i = 0; holder && i < holder->childCount(); ++i)
      if (auto* t = holder->GetChild(i)->GetComponent<TerrainTrigger>(); t && t->triggerType == type)
        xs.insert(t->transform().position().x);
    return xs;
  }

  // After the run's end, steps until the hub has loaded and graded it (at most 30 s).
  bool BackInTheHub() {
    for (int i = 0; i < 60 * 30; ++i) {
      Step();
      auto* loader = GameObject::FindObjectOfType<Loader>();
      if (loader && loader->loadingStep() == Loader::kLoadingFinished) return true;
    }
    return false;
  }

  static int ColorLevel(const std::string& code) {
    const std::string colors = SavableManager::StringColorSelect();
    const size_t at = colors.find(code);
    return at == std::string::npos ? 0 : std::stoi(colors.substr(at + code.size(), 2));
  }
};

TEST_F(HarderVariantsInPlayTest, TheCitadelsMissionLaysItsTurretSquaresAndItsRewardIsPaidOnce) {
  PrepareSave({});
  ASSERT_TRUE(Start("YIR03BIS"));
  // Three turret squares' markers, 80 apart from 60 on; they have no action of their own, so
  // the ship meeting one logs that it has none.
  const std::multiset<float> squares = TriggersOfType("Additional_Turret01");
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_EQ(*squares.rbegin() - *squares.begin(), 160.0f);
  const std::string passed = "No trigger action corresponding for triggerType: Additional_Turret01";
  BossWatch watch;
  Play(400, [&] { watch.Look(); });
  ASSERT_TRUE(Ended());
  ASSERT_TRUE(watch.boss) << "the Citadel never came";
  EXPECT_EQ(watch.boss->myBossType, Boss_Stat::BossType::Boss03);
  EXPECT_TRUE(watch.thirdPhase) << "its last phase never started";
  EXPECT_TRUE(watch.thirdShield) << "its last phase raised no shield";
  EXPECT_EQ(log.Count(passed), 3u);
  EXPECT_GT(watch.shipXAtArrival, *squares.rbegin());
  const std::vector<bool> met = ActionTracker::instance->PreviewChecks();
  ASSERT_EQ(met, std::vector<bool>({true, true, true})) << "the finger must meet every objective for the reward";
  EXPECT_EQ(ColorLevel("SHSK07"), 0);

  ASSERT_TRUE(BackInTheHub());
  EXPECT_EQ(ColorLevel("SHSK07"), 1) << "the first time's ship was not given";
  EXPECT_EQ(log.Count("diamonds"), 1u);

  // Played again with every objective met before: nothing more is given.
  ASSERT_TRUE(Start("YIR03BIS"));
  Play(400);
  ASSERT_TRUE(Ended());
  ASSERT_TRUE(BackInTheHub());
  EXPECT_EQ(ColorLevel("SHSK07"), 1);
  EXPECT_EQ(log.Count("diamonds"), 1u);
}

TEST_F(HarderVariantsInPlayTest, TheHydraComesWhereItsObjectivePlacesItAndFightsItsPhases) {
  PrepareSave({});
  ASSERT_TRUE(Start("YIR04BIS"));
  // The special enemy's trigger: 180 before the end of the zone.
  const std::multiset<float> marked = TriggersOfType("Marked");
  ASSERT_EQ(marked.size(), 1u);
  const float at = *marked.begin();
  BossWatch watch;
  Play(500, [&] { watch.Look(); });
  ASSERT_TRUE(Ended());
  ASSERT_TRUE(watch.boss) << "the Hydra never came";
  EXPECT_EQ(watch.boss->myBossType, Boss_Stat::BossType::Boss02);
  EXPECT_NEAR(watch.shipXAtArrival, at, 4.0f) << "the trigger lies at " << at;
  EXPECT_TRUE(watch.secondPhase) << "its second phase never started";
  EXPECT_TRUE(watch.thirdPhase) << "its third phase never started";
}

}  // namespace
