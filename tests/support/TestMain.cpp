#include <gtest/gtest.h>

#include "platform/GameData.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Test programs don't sit beside a copy of the tables: they read the source tree's.
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  return RUN_ALL_TESTS();
}
