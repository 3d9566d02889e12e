// The end of an autoplayed run while the finger is drawing an aim: every target marker, those
// of the shoot order and those of the aim being drawn, goes and the lists are empty.
#include <gtest/gtest.h>

#include <vector>

#include "combat/TargetScript.h"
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

}  // namespace
