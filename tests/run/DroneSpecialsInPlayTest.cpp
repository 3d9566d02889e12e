// The drones' special beam in an autoplayed run: the finger presses the ultra-beam button when
// the gauge is full, the drones take their slots and their beams strike enemies; the beam's
// clip drives its sounds, its flare and the end of the combo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "content/DroneContent.h"
#include "content/EnemyWeaponContent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "run/ActionTracker.h"
#include "platform/particles/ParticleSystem.h"
#include "run/PlayFixture.h"

namespace {

// Collision events of the special beams out of the pool now, under every drone.
int BeamStrikes() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return 0;
  int strikes = 0;
  for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
    for (const Ref<GameObject>& drone : *list)
      for (size_t i = 0; drone && i < drone->childCount(); ++i) {
        GameObject* child = drone->GetChild(i);
        if (!child->activeInHierarchy() || child->name().rfind(DroneContent::kBeam, 0) != 0) continue;
        auto* battery = child->GetComponent<ParticleSystem_Otherweapon>();
        for (size_t g = 0; battery && g < battery->gunList.size(); ++g)
          if (auto* gun = battery->gunList[g] ? battery->gunList[g]->GetComponent<OtherShip_ParticleSystem_OnCollide>() : nullptr)
            strikes += gun->numberOfCollision;
      }
  return strikes;
}

class DroneSpecialsInPlayTest : public PlayTest {};

TEST_F(DroneSpecialsInPlayTest, TheSpecialBeamIsFiredAndStrikes) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  bool struck = false;
  Play(150, [&] {
    struck = struck || BeamStrikes() > 0;
    stopPlaying = struck;
  });
  EXPECT_GE(finger->ultraBeams, 1) << "the special beam was never started";
  EXPECT_TRUE(struck) << "no special beam struck anything";
}

}  // namespace

namespace {

// The beam guns under the drones now (their clips play while their batteries are out).
std::vector<Animator*> FiringBeams() {
  std::vector<Animator*> beams;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return beams;
  for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
    for (const Ref<GameObject>& drone : *list)
      for (size_t i = 0; drone && i < drone->childCount(); ++i) {
        GameObject* child = drone->GetChild(i);
        auto* battery = child->activeInHierarchy() ? child->GetComponent<ParticleSystem_Otherweapon>() : nullptr;
        if (!battery || child->name().rfind(DroneContent::kBeam, 0) != 0) continue;
        for (const Ref<ParticleSystem>& gun : battery->gunList)
          if (auto* clip = gun ? gun->GetComponent<Animator>() : nullptr) beams.push_back(clip);
      }
  return beams;
}

class BeamClipInPlayTest : public PlayTest {};

// The beam's clip in play: from its first frame the run knows it beams and its hum plays;
// when the camera shakes the hum starts over with a second impact and the flare lights; its
// end clears the flag and closes a combo a kill had just opened, long before the combo's
// own second runs out, and no hum plays after it.
TEST_F(BeamClipInPlayTest, TheBeamHoldsTheBeamingFlagPlaysItsSoundsAndClosesTheCombo) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  AudioBackend::ClearRecord();
  std::vector<Animator*> beams;
  Play(150, [&] {
    beams = FiringBeams();
    stopPlaying = !beams.empty();
  });
  ASSERT_FALSE(beams.empty()) << "no special beam was fired";
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  Ref<Animator> first = beams[0];
  EXPECT_TRUE(run->isSpecialBeaming);
  EXPECT_GE(AudioBackend::CountPlays("SpecialBeamImpact"), 1u);
  EXPECT_GE(AudioBackend::CountPlays("SpecialBeam"), 1u);

  // Past the shake (0.3 s of its 4) a beam has played its impact twice and lit its flare.
  // Steps until the first beam's clip reaches `t` of its length (at most 5 s).
  auto stepTo = [&](float t) {
    for (int i = 0; i < 300 && first && first->GetCurrentNormalizedTime() < t; ++i) Step();
  };
  stepTo(0.1f);
  ASSERT_TRUE(first);
  const std::vector<Animator*> out = FiringBeams();
  const size_t firing = out.size();
  size_t shaken = 0;
  for (Animator* beam : out) shaken += beam->GetCurrentNormalizedTime() >= 0.075f;
  EXPECT_EQ(AudioBackend::CountPlays("SpecialBeamImpact"), firing + shaken);
  auto* flare = first->gameObject()->FindChild(EnemyWeaponContent::kDroneBeamFlare);
  ASSERT_NE(flare, nullptr);
  EXPECT_GT(flare->GetComponent<ParticleSystem>()->particleCount(), 0);
  const size_t humsAtShake = AudioBackend::CountPlays("SpecialBeam");
  stepTo(0.5f);
  EXPECT_GE(AudioBackend::CountPlays("SpecialBeam"), humsAtShake + 10 * firing) << "the hum repeats every 0.1 s";
  EXPECT_TRUE(run->isSpecialBeaming);

  // A kill just before the end opens a combo, whose own timer cannot close it within the
  // next second; the beam's end closes it (each close is counted in the tally). The beam
  // still streams until it goes back to the pool, so its later kills open a new one.
  stepTo(0.92f);
  ASSERT_TRUE(first);
  run->IncreaseCombo(false);
  const int open = run->combo;
  ActionTracker* tally = ActionTracker::instance.get();
  ASSERT_NE(tally, nullptr);
  const int closes = tally->numberOfValidatedCombo;
  const double opened = Time::timePrecise();
  while (run->isSpecialBeaming && Time::timePrecise() < opened + 0.5) Step();
  EXPECT_FALSE(run->isSpecialBeaming);
  EXPECT_LT(Time::timePrecise(), opened + 0.5);
  EXPECT_GT(tally->numberOfValidatedCombo, closes) << "the beam's end did not close the combo";
  EXPECT_GE(tally->comboMax, open);

  // Once every beam's clip has ended, no hum plays, though the beams are still out.
  auto allEnded = [] {
    for (Animator* beam : FiringBeams())
      if (beam->GetCurrentNormalizedTime() < 0.951f) return false;
    return true;
  };
  for (int i = 0; i < 60 && !allEnded(); ++i) Step();
  ASSERT_TRUE(allEnded());
  const size_t hums = AudioBackend::CountPlays("SpecialBeam");
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(AudioBackend::CountPlays("SpecialBeam"), hums);
}

}  // namespace
