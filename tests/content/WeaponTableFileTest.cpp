/*
 * Checks how the weapon table's JSON turns into stream and shot numbers, first with small inline
 * tables that hold deliberate mistakes, then with the game's own table. The inline cases go
 * through Read and ReadShots, where a bad entry is dropped with a logged reason and the good ones
 * are kept. The game's numbers come from Find and FindShot and are compared with the components on
 * the matching templates, so that the two can't drift apart.
 */
#include <gtest/gtest.h>

#include "content/WeaponContent.h"
#include "content/WeaponTableFile.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessFixture.h"

namespace {

class WeaponTableFileTest : public HeadlessTest {};

TEST_F(WeaponTableFileTest, StreamsWithAMissingOrImpossibleNumberAreSkipped) {
  // Only Good survives. Its angle of 0 is allowed, while a speed of 0, a rate written as a string
  // and a negative angle each cost the entry its place.
  const auto streams = WeaponTableFile::Read(R"({"streams": [
    {"name": "Good", "rate": 40, "speed": 20, "lifetime": 0.8, "size": 0.15, "angle": 0},
    {"name": "NoRate", "speed": 20, "lifetime": 0.8, "size": 0.15, "angle": 1},
    {"name": "Stalled", "rate": 40, "speed": 0, "lifetime": 0.8, "size": 0.15, "angle": 1},
    {"name": "Wide", "rate": 40, "speed": 20, "lifetime": 0.8, "size": 0.15, "angle": -1},
    {"name": "Text", "rate": "40", "speed": 20, "lifetime": 0.8, "size": 0.15, "angle": 1},
    {"rate": 40}
  ]})", "weapons.json");
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].name, "Good");
  EXPECT_FLOAT_EQ(streams[0].rate, 40);
  EXPECT_TRUE(log.Contains("weapons.json 'NoRate': \"rate\" must be a number above 0"));
  EXPECT_TRUE(log.Contains("weapons.json 'Wide': \"angle\" must be a number of 0 or more"));
  EXPECT_TRUE(WeaponTableFile::Read("[]", "broken.json").empty());
  EXPECT_TRUE(log.Contains("broken.json: no \"streams\" list"));
}

TEST_F(WeaponTableFileTest, TheTurretStreamsTakeTheirNumbersFromTheGameTable) {
  for (const char* name : {WeaponContent::kBolterCannon, WeaponContent::kLaserBeam}) {
    const WeaponStream numbers = WeaponTableFile::Find(name);
    const ParticleSystem* ps = Templates::Get(name)->GetComponent<ParticleSystem>();
    // Guards the comparisons below, which would also pass if the numbers and the template were
    // both zero.
    EXPECT_GT(numbers.rate, 0) << name;
    EXPECT_FLOAT_EQ(ps->main.startSpeed.constant(), numbers.speed) << name;
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.constant(), numbers.rate) << name;
  }
}

TEST_F(WeaponTableFileTest, ShotsTakeTheirBodyFromTheGameTableAndBadEntriesAreSkipped) {
  // An inertia of 0 is accepted when it is written out, but leaving it out is an error, so zero is
  // never assumed silently.
  const auto shots = WeaponTableFile::ReadShots(R"({"shots": [
    {"name": "Good", "mass": 2, "radius": 0.3, "inertia": 0},
    {"name": "Weightless", "mass": 0, "radius": 0.3, "inertia": 0},
    {"name": "NoInertia", "mass": 1, "radius": 0.3}
  ]})", "weapons.json");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0].mass, 2);
  EXPECT_TRUE(log.Contains("weapons.json 'Weightless': \"mass\" must be a number above 0"));
  EXPECT_TRUE(log.Contains("weapons.json 'NoInertia': \"inertia\" must be a number of 0 or more"));

  for (const char* name : {WeaponContent::kPlasmaBall, WeaponContent::kRocket, WeaponContent::kClusterShell}) {
    const WeaponShot numbers = WeaponTableFile::FindShot(name);
    const GameObject* shot = Templates::Get(name);
    EXPECT_FLOAT_EQ(shot->GetComponent<Rigidbody2D>()->mass(), numbers.mass) << name;
    EXPECT_FLOAT_EQ(shot->GetComponent<CircleCollider2D>()->radius(), numbers.radius) << name;
  }
  EXPECT_FALSE(log.Contains("no shot"));
}

}  // namespace
