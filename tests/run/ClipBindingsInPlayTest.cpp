// What the run's clips and small visual helpers do in an autoplayed run: a heart rings as it
// pops out, a healer that turns to leave no longer pays its drops, the ship's speed trail
// shows while it flies, a drone's exhaust turns with it, and the continue offer's sparks run
// while the game's time stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "combat/Enemy_Stat.h"
#include "content/RunControlsContent.h"
#include "content/ShipContent.h"
#include "core/ParticleRotation_Utility.h"
#include "platform/Transform.h"
#include "platform/audio/AudioBackend.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ActionTracker.h"
#include "run/ArcadeUIManager.h"
#include "run/IngameLoots.h"
#include "run/PlayFixture.h"

namespace {

class ClipBindingsInPlayTest : public PlayTest {};

// Frames in which the heart sound started.
std::set<long long> HeartSoundFrames() {
  std::set<long long> frames;
  for (const AudioPlayRecord& play : AudioBackend::plays())
    if (play.clip == "HealthGlobe") frames.insert(play.frame);
  return frames;
}

TEST_F(ClipBindingsInPlayTest, AHeartRingsInTheFrameItPopsOut) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  AudioBackend::ClearRecord();
  std::set<GameObject*> shown;        // hearts active at the last look
  std::vector<long long> popped;      // the frames hearts appeared in
  Play(200, [&] {
    std::set<GameObject*> now;
    GameObject* holder = WorldGenManager::TMPObjects();
    for (size_t i = 0; holder && i < holder->childCount(); ++i) {
      GameObject* child = holder->GetChild(i);
      auto* loot = child->activeInHierarchy() ? child->GetComponent<IngameLoots>() : nullptr;
      if (!loot || loot->lootType != LootType::HealthGlobe) continue;
      now.insert(child);
      if (!shown.count(child)) popped.push_back(Time::frameCount());
    }
    shown = now;
    stopPlaying = popped.size() >= 3;
  });
  ASSERT_GE(popped.size(), 2u) << "too few hearts in the run";
  const std::set<long long> rang = HeartSoundFrames();
  for (long long frame : popped)
    EXPECT_TRUE(rang.count(frame) || rang.count(frame - 1)) << "the heart of frame " << frame << " was silent";
}

TEST_F(ClipBindingsInPlayTest, AHealerThatTurnsToLeaveNoLongerPaysItsDrops) {
  // Nothing shoots: the healers live to their leaving.
  Save save;
  save.weapons = {"None"};
  save.attackDrones = save.repairDrones = 0;
  save.elites = {5};
  PrepareSave(save);
  ASSERT_TRUE(Start("ZONE02"));
  Ref<Enemy_Stat> healer;
  bool paidWhileHealing = false;
  Play(300, [&] {
    GameObject* holder = WorldGenManager::enemyList.get();
    for (size_t i = 0; !healer && holder && i < holder->childCount(); ++i) {
      GameObject* carrier = holder->GetChild(i);
      auto* enemy = carrier->activeInHierarchy() && carrier->childCount() > 0
                        ? carrier->GetChild(0)->GetComponent<Enemy_Stat>()
                        : nullptr;
      if (enemy && enemy->EnemyType == Enemy_Stat::EnemyTypeList::EliteHeal && !enemy->isExploding) healer = enemy;
    }
    if (!healer) return;
    // Its clip turns it away once its heal is done (MethodShouldFocusPlayer 0 with it).
    if (healer->eliteHealShouldDrop) {
      paidWhileHealing = true;
      return;
    }
    stopPlaying = true;
  });
  ASSERT_TRUE(healer) << "no healer came";
  EXPECT_TRUE(paidWhileHealing) << "a healer pays its drops while it heals";
  ASSERT_FALSE(healer->eliteHealShouldDrop) << "the healer never turned to leave";
  ASSERT_FALSE(healer->isExploding);

  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  ASSERT_NE(display, nullptr);
  ASSERT_GT(display->EliteButtonBonus.size(), 5u);
  const int elitesBefore = ActionTracker::instance->killedEliteTotal;
  healer->TakeDamage(healer->maxLifePoints * 100, Vector3::zero(), true, 0);
  Step();
  EXPECT_TRUE(healer->isExploding);
  EXPECT_EQ(ActionTracker::instance->killedEliteTotal, elitesBefore + 1);
  EXPECT_FALSE(display->EliteButtonBonus[5]->activeSelf()) << "the leaving healer paid its heal bonus";
}

TEST_F(ClipBindingsInPlayTest, TheSpeedTrailShowsWhileTheShipFliesAndTheExhaustTurnsWithItsDrone) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  Player_Stat* ship = Ship();
  ASSERT_NE(ship, nullptr);
  GameObject* trail = ship->gameObject()->FindByPath(std::string(ShipContent::kSpeedTrail) + "/" + ShipContent::kSpeedTrailSprite);
  ASSERT_NE(trail, nullptr);
  int flyingFrames = 0, trailShown = 0, turnedDrones = 0, exhaustTurned = 0;
  float longest = 0;
  Play(60, [&] {
    ArcadeGameManager* run = ArcadeGameManager::instance.get();
    // Cruising at full time (not slowed by an aim).
    if (run && run->gamePhase == 1 && Time::timeScale() == 1 && ship->selfrb2d && ship->selfrb2d->velocity().x >= 2) {
      ++flyingFrames;
      if (trail->GetComponent<SpriteRenderer>()->enabled()) ++trailShown;
      longest = std::max(longest, trail->transform().localScale().y);
    }
    for (const Ref<GameObject>& drone : SpaceShipManager::instance->droneAttackList) {
      GameObject* exhaust = drone ? drone->FindChild(ShipContent::kDroneExhaust) : nullptr;
      auto* ps = exhaust ? exhaust->GetComponent<ParticleSystem>() : nullptr;
      if (!ps || !ps->isPlaying()) continue;
      const float z = exhaust->transform().eulerAngles().z;
      if (std::abs(z) < 10 || std::abs(z) > 350) continue;
      ++turnedDrones;
      const float expected = -(z * ParticleRotation_Utility::kDegreesToRadians);
      // Read after the frame: the drone may have turned since its exhaust's update.
      if (std::abs(ps->main.startRotation.constant() - expected) < 0.2f) ++exhaustTurned;
    }
  });
  ASSERT_GT(flyingFrames, 100);
  EXPECT_GT(trailShown, flyingFrames * 9 / 10) << "the trail hides while the ship flies";
  EXPECT_NEAR(longest, 0.8f, 0.05f) << "the cruise's trail is 20 x 0.04 long";
  ASSERT_GT(turnedDrones, 30) << "the drones never turned";
  EXPECT_GT(exhaustTurned, turnedDrones * 9 / 10);
}

TEST_F(ClipBindingsInPlayTest, TheContinueOffersSparksRunWhileTheGamesTimeStandsStill) {
  Save save;
  save.bonusLives = 1;
  PrepareSave(save);
  ASSERT_TRUE(Start("ZONE02"));
  ASSERT_EQ(SavableManager::BonusLifeAmount(), 1);
  GameObject* sparks = GameObject::Find(RunControlsContent::kContinueSparks);
  ASSERT_NE(sparks, nullptr);
  auto* ps = sparks->GetComponent<ParticleSystem>();
  // The ship is left to fall; the finger waits at the offer.
  bool offered = false;
  for (int i = 0; i < 60 * 400 && !offered; ++i) {
    Step();
    if (Player_Stat* s = Ship()) s->lifePoints = std::min(s->lifePoints, 1.0f);
    offered = ArcadeGameManager::instance && ArcadeGameManager::instance->gamePhase == 2;
  }
  ASSERT_TRUE(offered) << "the continue was never offered";
  finger->SetEnabled(false);
  ASSERT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(ArcadeUIManager::instance->continueScreenGO->activeInHierarchy());
  // Half a second of real time with the game's time stopped: the sparks' cycle and their
  // particles move on by it.
  const float cycle = ps->time();
  const Vector3 spark = ps->particleCount() > 0 ? ps->WorldPosition(ps->particles()[0]) : Vector3::zero();
  StepSeconds(0.5f);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(ArcadeUIManager::instance->continueScreenGO->activeInHierarchy());
  EXPECT_NEAR(std::fmod(ps->time() - cycle + 1.0f, 1.0f), 0.5f, 0.05f);
  EXPECT_GT(ps->particleCount(), 5);
  ASSERT_GT(ps->particleCount(), 0);
  EXPECT_NE(ps->WorldPosition(ps->particles()[0]), spark);
}

}  // namespace
