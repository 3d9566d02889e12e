#include <gtest/gtest.h>

#include <vector>

#include "content/RunObjectContent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/particles/ParticleSystem.h"
#include "support/HeadlessFixture.h"

namespace {

using PickupLookTest = HeadlessTest;

// Every effect of the pickups has its look in the game's shape table: none is drawn as the
// grey rectangle of an unknown name.
TEST_F(PickupLookTest, EveryPickupEffectHasItsShape) {
  const ShapeTable shapes = ShapeTable::Load(ShapeTable::DefaultPath());
  for (const char* pickup : {RunObjectContent::kHealthGlobe, RunObjectContent::kHealthGlobeTuto, RunObjectContent::kMissionGlobe}) {
    GameObject* model = Templates::Get(pickup);
    ASSERT_NE(model, nullptr) << pickup;
    std::vector<ParticleSystem*> effects = model->GetComponentsInChildren<ParticleSystem>(true);
    EXPECT_GE(effects.size(), 3u) << pickup;
    for (ParticleSystem* effect : effects) {
      LogCapture quiet;
      EXPECT_TRUE(shapes.Find(effect->gameObject()->name()).fromTable) << pickup << "'s " << effect->gameObject()->name();
    }
  }
}

}  // namespace
