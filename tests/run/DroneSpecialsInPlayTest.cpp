// The drones' special beam in an autoplayed run: the finger presses the ultra-beam button when
// the gauge is full, the drones take their slots and their beams strike enemies.
#include <gtest/gtest.h>

#include <string>

#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "content/DroneContent.h"
#include "platform/particles/ParticleSystem.h"
#include "run/PlayFixture.h"

namespace {

// Collision events of the special beams out of the pool now, under every drone.
int BeamStrikes() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return 0;
  int strikes = 0;
  for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
    for (const Ref<GameObject>& drone : *list)
      for (size_t i = 0; drone && i < drone->childCount(); ++i) {
        GameObject* child = drone->GetChild(i);
        if (!child->activeInHierarchy() || child->name().rfind(DroneContent::kBeam, 0) != 0) continue;
        auto* battery = child->GetComponent<ParticleSystem_Otherweapon>();
        for (size_t g = 0; battery && g < battery->gunList.size(); ++g)
          if (auto* gun = battery->gunList[g] ? battery->gunList[g]->GetComponent<OtherShip_ParticleSystem_OnCollide>() : nullptr)
            strikes += gun->numberOfCollision;
      }
  return strikes;
}

class DroneSpecialsInPlayTest : public PlayTest {};

TEST_F(DroneSpecialsInPlayTest, TheSpecialBeamIsFiredAndStrikes) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  bool struck = false;
  Play(150, [&] {
    struck = struck || BeamStrikes() > 0;
    stopPlaying = struck;
  });
  EXPECT_GE(finger->ultraBeams, 1) << "the special beam was never started";
  EXPECT_TRUE(struck) << "no special beam struck anything";
}

}  // namespace
