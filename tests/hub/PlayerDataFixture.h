// Fixture of the hub tests that read and write the player's save record: a clean engine and a
// fresh record per test, dropped again afterwards.
#pragma once
#include <memory>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "support/HeadlessFixture.h"

class PlayerDataTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }
};
