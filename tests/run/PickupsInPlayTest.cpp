// Heart globes and their combo texts in an autoplayed run: a globe taken again from the pool
// comes back whole, and each combo text floats a moment and goes back to the pool.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/RunObjectContent.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"

namespace {

class PickupsInPlayTest : public PlayTest {};

TEST_F(PickupsInPlayTest, ReusedHeartGlobesComeBackWholeAndComboTextsLeave) {
  PrepareSave({});
  ASSERT_TRUE(Start("ZONE02"));
  struct Seen {
    bool active = false;
    bool present = false;
    int activations = 0;
    double since = 0;
  };
  std::map<GameObject*, Seen> globes, texts;
  int reusedGlobes = 0, shrunkOnReuse = 0, heartsSpawned = 0;
  double longestText = 0;
  Play(150, [&] {
    // A parked copy leaves the run's holder: whatever is not under it now is not active.
    for (auto* seen : {&globes, &texts})
      for (auto& [object, s] : *seen) s.present = false;
    for (GameObject* child : WorldGenManager::TMPObjects()->Children()) {
      const bool globe = child->name() == RunObjectContent::kHealthGlobe;
      const bool text = child->name() == RunObjectContent::kComboText;
      if (!globe && !text) continue;
      Seen& s = (globe ? globes : texts)[child];
      s.present = true;
      const bool now = child->activeSelf();
      if (now && !s.active) {
        ++s.activations;
        s.since = Time::timePrecise();
        if (text) ++heartsSpawned;
        if (globe && s.activations > 1) {
          ++reusedGlobes;
          // What a finger can touch: the collider's radius times the globe's scale.
          const float reach = child->GetComponent<CircleCollider2D>()->radius() * child->transform().localScale().x;
          if (reach < 0.5f) ++shrunkOnReuse;
        }
      }
      if (text && now) longestText = std::max(longestText, Time::timePrecise() - s.since);
      s.active = now;
    }
    for (auto* seen : {&globes, &texts})
      for (auto& [object, s] : *seen) s.active = s.active && s.present;
  });
  EXPECT_GE(reusedGlobes, 1) << "no heart globe was taken twice from the pool";
  EXPECT_EQ(shrunkOnReuse, 0) << "of " << reusedGlobes << " reused globes";
  EXPECT_GE(ActionTracker::instance->clickedHeart, 2);
  EXPECT_GE(heartsSpawned, 3);
  // Each text leaves after its float: the pool keeps a few copies, not one per heart.
  EXPECT_LT(longestText, 3);
  EXPECT_LT(static_cast<int>(texts.size()), heartsSpawned);
}

}  // namespace
