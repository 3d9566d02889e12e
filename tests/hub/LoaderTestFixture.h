// Fixture of the start scene and hub loading tests: a clean engine, a device whose folders
// live under a fresh temporary root, an empty preference store and no save record in memory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "combat/SpaceShipManager.h"
#include "content/HeadlessAutoStart.h"
#include "core/AudioManager.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "hub/AdMobCache.h"
#include "hub/IdleGameManager.h"
#include "hub/Loader.h"
#include "run/WorldGenManager.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/SocialSdk.h"
#include "platform/Time.h"
#include "platform/audio/AudioBackend.h"
#include "support/LocalService.h"
#include "support/SandboxRoot.h"
#include "support/HeadlessFixture.h"

// A step of the hub's loading, the frame at whose end it was seen, and what it did: the
// managers it made (or that went), then the calls it ran, in order (see WhatHappened).
struct StepAt {
  int step;
  long long frame;
  std::vector<std::string> did;
  bool operator==(const StepAt&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StepAt& s) {
  out << "{" << s.step << ", " << s.frame << ", {";
  for (size_t i = 0; i < s.did.size(); ++i) out << (i ? ", " : "") << '"' << s.did[i] << '"';
  return out << "}}";
}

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
    service_ = std::make_unique<LocalService>();
    ASSERT_TRUE(service_->started());
  }

  void TearDown() override {
    service_.reset();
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
  // loading, with what happened since the step before. A step that is over within its own
  // frame does not appear.
  std::vector<StepAt> TraceLoading(Loader* loader, int maxFrames = 600) {
    std::vector<StepAt> trace;
    Ref<Loader> handle = loader;
    int last = handle->loadingStep();
    Watch watch(*this);
    for (int i = 0; i < maxFrames && handle && !handle->loadingFinished(); ++i) {
      Step();
      if (handle && handle->loadingStep() != last) {
        last = handle->loadingStep();
        trace.push_back({last, Time::frameCount(), watch.WhatHappened()});
      }
    }
    return trace;
  }

  // What the loading has made so far, by short name.
  static std::vector<std::string> Alive() {
    std::vector<std::string> alive;
    auto add = [&](bool is, const char* name) {
      if (is) alive.push_back(name);
    };
    add(SavableManager::SavableState(), "record");
    add(static_cast<bool>(TextManager::instance), "text lookup");
    add(static_cast<bool>(TreeConverter::instance), "talent statistics");
    add(static_cast<bool>(AdMobCache::instanceHandle), "advert cache");
    add(static_cast<bool>(SpaceShipManager::instance), "ship manager");
    add(SpaceShipManager::instance && SpaceShipManager::instance->spaceShipInstance, "hub ship");
    add(static_cast<bool>(AudioManager::instance), "sound service");
    add(AudioManager::instance && AudioManager::instance->musicSource, "sound sources");
    add(static_cast<bool>(WorldGenManager::instance), "level generator");
    add(static_cast<bool>(IdleGameManager::instance), "hub controller");
    Loader* loader = GameObject::FindObjectOfType<Loader>();
    add(loader && loader->loadingScreen && loader->loadingScreen->activeSelf(), "loading screen");
    return alive;
  }

  // Follows the loading between two trace points: "made X" and "gone X" for each manager,
  // then each line the game logged ("Loader: step N, what skipped: ..." shortened to
  // "skipped what") and each sound played ("sound X").
  class Watch {
  public:
    explicit Watch(HubLoadingTest& test) : test_(test), alive_(Alive()), lines_(test.log.Lines().size()),
                                           plays_(AudioBackend::plays().size()) {}
    std::vector<std::string> WhatHappened() {
      std::vector<std::string> did;
      const std::vector<std::string> now = Alive();
      for (const std::string& a : now)
        if (std::find(alive_.begin(), alive_.end(), a) == alive_.end()) did.push_back("made " + a);
      for (const std::string& a : alive_)
        if (std::find(now.begin(), now.end(), a) == now.end()) did.push_back("gone " + a);
      alive_ = now;
      const auto& lines = test_.log.Lines();
      for (; lines_ < lines.size(); ++lines_) did.push_back(Shortened(lines[lines_].text));
      const auto& plays = AudioBackend::plays();
      for (; plays_ < plays.size(); ++plays_) did.push_back("sound " + plays[plays_].clip);
      return did;
    }

  private:
    static std::string Shortened(const std::string& line) {
      const std::string prefix = "Loader: step ";
      const size_t comma = line.find(", ");
      const size_t skipped = line.find(" skipped: ");
      if (line.rfind(prefix, 0) != 0 || comma == std::string::npos || skipped == std::string::npos) return line;
      return "skipped " + line.substr(comma + 2, skipped - comma - 2);
    }
    HubLoadingTest& test_;
    std::vector<std::string> alive_;
    size_t lines_;
    size_t plays_;
  };

  std::string root_;
  // The game's web service, on loopback, at a fixed clock.
  std::unique_ptr<LocalService> service_;
};
