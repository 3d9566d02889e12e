// The end of an autoplayed run while the finger is drawing an aim: every target marker, those
// of the shoot order and those of the aim being drawn, goes and the lists are empty.
#include <gtest/gtest.h>

#include <vector>

#include "combat/TargetScript.h"
#include "run/BiomeScript.h"
#include "run/EndGameDataStorer.h"
#include "run/PlayFixture.h"

namespace {

class EndOfRunInPlayTest : public PlayTest {};

TEST_F(EndOfRunInPlayTest, EndingMidAimClearsTheMarkersOfTheAimBeingDrawn) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  Play(120, [&] { stopPlaying = !TargetScript::newCreatedTList.empty(); });
  ASSERT_FALSE(TargetScript::newCreatedTList.empty()) << "the finger never drew an aim";
  const std::vector<Ref<TargetScript>> drawn = TargetScript::newCreatedTList;
  ArcadeGameManager::instance->EndGame(false, false, false);
  Step();
  EXPECT_TRUE(TargetScript::newCreatedTList.empty());
  EXPECT_TRUE(TargetScript::activeTargetList.empty());
  for (const Ref<TargetScript>& marker : drawn) {
    if (!marker) continue;
    EXPECT_FALSE(marker->gameObject()->activeInHierarchy());
  }
}

TEST_F(EndOfRunInPlayTest, TheResultsCarrierKeepsTheBiomeTheRunEndedIn) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE01"));  // a Run mission: it ends in its boss biome
  Play(400);
  ASSERT_TRUE(Ended());
  ASSERT_TRUE(EndGameDataStorer::instance);
  const BiomeScript* biome = WorldGenManager::instance->currentBiome.get();
  ASSERT_NE(biome, nullptr);
  ASSERT_NE(biome->biomeNumber, 0) << "the run should end past the first biome";
  EXPECT_EQ(EndGameDataStorer::instance->lastVisitedBiome, biome->biomeNumber);
}

}  // namespace
