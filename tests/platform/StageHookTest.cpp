// The services' hooks into the frame: each stage runs the hooks registered for it when it starts,
// in the order they came, whatever hooks of other stages come and go around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/HeadlessFixture.h"

namespace {
class StageHookTest : public HeadlessTest {
protected:
  void TearDown() override {
    for (int id : ids_) Engine::RemoveStageHook(id);
    HeadlessTest::TearDown();
  }
  int Add(FrameStage stage, std::function<void()> hook) {
    const int id = Engine::AddStageHook(stage, std::move(hook));
    ids_.push_back(id);
    return id;
  }
  std::vector<std::string> heard_;
  std::vector<int> ids_;
};
}  // namespace

TEST_F(StageHookTest, StagesRunTheirHooksInOrderAsHooksComeAndGo) {
  int frame = 0, end = -1, late = -1;
  Add(FrameStage::Render, [this] { heard_.push_back("render 1"); });
  Add(FrameStage::Input, [this, &frame] {
    ++frame;
    heard_.push_back("input 1");
  });
  Add(FrameStage::Render, [this, &late] {
    heard_.push_back("render 2");
    // Added while its own stage runs: from the next frame on.
    if (late < 0) late = Add(FrameStage::Render, [this] { heard_.push_back("render late"); });
  });
  Add(FrameStage::Input, [this, &end] {
    heard_.push_back("input 2");
    // Added for a stage still to come this frame: it runs in it.
    if (end == -1) end = Add(FrameStage::EndOfFrame, [this] { heard_.push_back("end"); });
  });
  Add(FrameStage::Animation, [this, &frame, &end] {
    heard_.push_back("animation");
    if (frame == 3) {
      Engine::RemoveStageHook(end);  // taken out from another stage: gone this frame
      end = -2;
    }
  });
  const std::vector<std::vector<std::string>> frames = {
      {"input 1", "input 2", "animation", "render 1", "render 2", "end"},
      {"input 1", "input 2", "animation", "render 1", "render 2", "render late", "end"},
      {"input 1", "input 2", "animation", "render 1", "render 2", "render late"},
      {"input 1", "input 2", "animation", "render 1", "render 2", "render late"},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    heard_.clear();
    Engine::Tick(0.0f);
    EXPECT_EQ(heard_, frames[f]) << "frame " << f + 1;
  }
}

TEST_F(StageHookTest, HookRemovedWhileItsStageRunsRunsThisTimeAndNoMore) {
  int second = -1;
  Add(FrameStage::Render, [this, &second] {
    heard_.push_back("first");
    if (second >= 0) Engine::RemoveStageHook(second);
  });
  second = Add(FrameStage::Render, [this] { heard_.push_back("second"); });
  Add(FrameStage::Render, [this] { heard_.push_back("third"); });
  Engine::Tick(0.0f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first", "second", "third"}));
  heard_.clear();
  second = -1;
  Engine::Tick(0.0f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first", "third"}));
  // Hooks added after the removal line up behind the others.
  Add(FrameStage::Render, [this] { heard_.push_back("fourth"); });
  heard_.clear();
  Engine::Tick(0.0f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first", "third", "fourth"}));
}
