/*
 * Checks the pure lookups between biome enum values, scene names and model groups, including
 * values outside the enum.
 */
#include <gtest/gtest.h>

#include "run/BiomeScript.h"

namespace {

using E = BiomeScript::BiomeEnum;

TEST(BiomeScriptTest, SceneNamesBothWays) {
  EXPECT_EQ(BiomeScript::GetSceneNameFromEnum(E::No_Env), "EnvScene_Campaign");
  EXPECT_EQ(BiomeScript::GetSceneNameFromEnum(E::EnvScene_Asteroid), "EnvScene_Space");
  EXPECT_EQ(BiomeScript::GetSceneNameFromEnum(E::EnvScene_Corridor), "EnvScene_Corridor");
  // An unknown value falls back to the campaign scene instead of failing.
  EXPECT_EQ(BiomeScript::GetSceneNameFromEnum(static_cast<E>(40)), "EnvScene_Campaign");
  EXPECT_EQ(BiomeScript::GetEnumSceneFromstring("EnvScene_Space"), E::EnvScene_Asteroid);
  // The asteroid biome's scene is named EnvScene_Space, so its enum name is not a known scene and
  // gives the fallback.
  EXPECT_EQ(BiomeScript::GetEnumSceneFromstring("EnvScene_Asteroid"), E::EnvScene_Campaign);
  EXPECT_EQ(BiomeScript::GetEnumSceneFromstring("EnvScene_Dock"), E::EnvScene_Dock);
  EXPECT_EQ(BiomeScript::GetEnumSceneFromstring(""), E::EnvScene_Campaign);
  // Starts at 1 because No_Env shares the campaign's scene name and could not come back as itself.
  for (int i = 1; i < BiomeScript::kBiomeEnumCount; ++i)
    EXPECT_EQ(BiomeScript::GetEnumSceneFromstring(BiomeScript::GetSceneNameFromEnum(static_cast<E>(i))), static_cast<E>(i));
}

TEST(BiomeScriptTest, ModelGroups) {
  EXPECT_EQ(BiomeScript::ModelGroup(E::No_Env), 1);
  EXPECT_EQ(BiomeScript::ModelGroup(E::EnvScene_BrokenCity), 1);
  EXPECT_EQ(BiomeScript::ModelGroup(E::EnvScene_HighCity), 2);
  EXPECT_EQ(BiomeScript::ModelGroup(E::EnvScene_Petrol), 2);
  EXPECT_EQ(BiomeScript::ModelGroup(E::EnvScene_Glacier), 3);
  EXPECT_EQ(BiomeScript::ModelGroup(E::EnvScene_Corridor), 3);
  // Group 0 marks a value that belongs to no group.
  EXPECT_EQ(BiomeScript::ModelGroup(static_cast<E>(16)), 0);
}

}  // namespace
