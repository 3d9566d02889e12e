// Test fixture: a clean engine per test, frame stepping on the engine clock and a
// captured log.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

class HeadlessTest : public ::testing::Test {
protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // Frames of 1/60 s.
  void Step(int frames = 1) { Engine::RunFrames(frames); }
  void StepSeconds(float seconds) { Engine::RunSeconds(seconds); }
  // Builds a registered scene at once, as the game's first scene is.
  Scene* Load(const std::string& name) { return SceneManager::LoadSceneNow(name); }

  LogCapture log;
};
