// Fixture of the start scene and hub loading tests: a clean engine, a device whose folders
// live under a fresh temporary root, an empty preference store and no save record in memory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/HeadlessAutoStart.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/SocialSdk.h"
#include "platform/Time.h"
#include "support/SandboxRoot.h"
#include "support/HeadlessFixture.h"

// A step of the hub's loading and the frame at whose end it was seen.
struct StepAt {
  int step;
  long long frame;
  bool operator==(const StepAt&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StepAt& s) { return out << "step " << s.step << " @" << s.frame; }

class HubLoadingTest : public HeadlessTest {
protected:
  static inline const std::string kDeviceId = "0123456789abcdef0123456789abcdef";
  static inline const std::string kSaveFile = "/home/player/gamedata/persistent/localData.binary";
  static inline const std::string kBackupFile = "/home/player/gamedata/persistent/localData_backup.binary";

  void SetUp() override {
    HeadlessTest::SetUp();
    root_ = SandboxRoot::Create("hub-loading");
    ASSERT_FALSE(root_.empty());
    Device::ResetForTests();
    Device::SetDataDirectory("/home/player/gamedata");
    Device::SetUniqueIdentifierForTests(kDeviceId);
    ResetProcessState();
    SocialSdk::ResetForTests();
    Application::ResetForTests();
    HeadlessAutoStart::enabled = false;
  }

  void TearDown() override {
    HeadlessAutoStart::enabled = false;
    HeadlessTest::TearDown();
    ResetProcessState();
    SocialSdk::ResetForTests();
    Application::ResetForTests();
    Device::ResetForTests();
    SandboxRoot::Remove(root_);
  }

  // What a new process starts from: no record in memory, the preference store as its file
  // holds it.
  static void ResetProcessState() {
    SavableManager::ResetForTests();
    Preferences::ResetForTests();
    Preferences::Load();
  }

  // Makes a record with the given currency A (and, optionally, a talent string) current.
  static void UseRecord(int currencyA, const std::string& talents = "") {
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    SavableManager::PlayerData->amountCurrencyA = currencyA;
    if (!talents.empty()) SavableManager::PlayerData->stringTalentTree = talents;
  }

  Loader* LoadHub() {
    Load("IdleScene");
    Loader* loader = GameObject::FindObjectOfType<Loader>();
    EXPECT_NE(loader, nullptr);
    return loader;
  }

  // The frame in which each step was seen at the end of a frame, up to the end of the
  // loading. A step that is over within its own frame does not appear.
  std::vector<StepAt> TraceLoading(Loader* loader, int maxFrames = 600) {
    std::vector<StepAt> trace;
    Ref<Loader> handle = loader;
    int last = handle->loadingStep();
    for (int i = 0; i < maxFrames && handle && !handle->loadingFinished(); ++i) {
      Step();
      if (handle && handle->loadingStep() != last) {
        last = handle->loadingStep();
        trace.push_back({last, Time::frameCount()});
      }
    }
    return trace;
  }

  std::string root_;
};
