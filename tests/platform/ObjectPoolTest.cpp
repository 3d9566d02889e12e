// The memory of objects and components comes from reused blocks: each block whole and apart
// from the others while in use, handles to a destroyed object read empty once its memory
// serves another, and under the address checker a use after free is still caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/ObjectPool.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

namespace {

// Blocks of sizes on both sides of each step and of the largest pooled size, filled while
// all are held, read back whole, then handed back and taken again.
TEST(ObjectPoolTest, BlocksOfEverySizeAreAlignedApartAndWhole) {
  const size_t sizes[] = {1, 8, 16, 17, 31, 32, 33, 100, 200, 512, 1000, 1023, 1024, 1025, 4000};
  for (int round = 0; round < 3; ++round) {
    std::vector<std::pair<unsigned char*, size_t>> held;
    for (int copy = 0; copy < 40; ++copy)
      for (size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(ObjectPool::Take(size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << size;
        std::memset(block, static_cast<int>(held.size() & 0xff), size);
        held.emplace_back(block, size);
      }
    std::set<unsigned char*> starts;
    for (size_t i = 0; i < held.size(); ++i) {
      const auto [block, size] = held[i];
      EXPECT_TRUE(starts.insert(block).second);
      for (size_t at = 0; at < size; ++at)
        if (block[at] != static_cast<unsigned char>(i & 0xff)) {
          ADD_FAILURE() << "block " << i << " of " << size << " bytes overwritten at " << at;
          break;
        }
    }
    for (const auto& [block, size] : held) ObjectPool::Give(block, size);
  }
}

class ObjectPoolSceneTest : public HeadlessTest {
protected:
  // A tree of objects with components of a few sizes, as a panel of the hub has.
  static GameObject* MakePanel(const std::string& name, int rows) {
    GameObject* panel = GameObject::Create(name);
    for (int i = 0; i < rows; ++i) {
      GameObject* row = GameObject::Create(name + " row " + std::to_string(i) + " with a long name", panel);
      row->transform().SetLocalPosition({static_cast<float>(i), 2.0f * i, 0});
      GameObject::Create("cell", row)->transform().SetLocalPosition({0.5f, static_cast<float>(-i), 0});
    }
    return panel;
  }
};

// Panels made, destroyed and made again in the memory the first ones left: every handle to a
// destroyed object reads empty, every new object reads what it was given, and nothing stays.
TEST_F(ObjectPoolSceneTest, ObjectsMadeInTheMemoryOfDestroyedOnesAreWholeAndOldHandlesEmpty) {
  const size_t liveBefore = Object::LiveCount();
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Transform>> oldTransforms;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    GameObject* panel = MakePanel("Panel" + std::to_string(round), 50);
    ASSERT_EQ(panel->childCount(), 50u);
    for (size_t i = 0; i < panel->childCount(); ++i) {
      GameObject* row = panel->GetChild(i);
      EXPECT_EQ(row->name(), "Panel" + std::to_string(round) + " row " + std::to_string(i) + " with a long name");
      EXPECT_EQ(row->transform().localPosition(), Vector3(static_cast<float>(i), 2.0f * i, 0));
      ASSERT_EQ(row->childCount(), 1u);
      EXPECT_EQ(row->GetChild(0)->transform().position(),
                Vector3(static_cast<float>(i) + 0.5f, static_cast<float>(i), 0));
    }
    for (const Ref<GameObject>& gone : oldObjects) EXPECT_FALSE(gone);
    for (const Ref<Transform>& gone : oldTransforms) EXPECT_FALSE(gone);
    oldObjects.clear();
    oldTransforms.clear();
    for (size_t i = 0; i < panel->childCount(); ++i) {
      oldObjects.emplace_back(panel->GetChild(i));
      oldTransforms.emplace_back(&panel->GetChild(i)->transform());
    }
    oldObjects.emplace_back(panel);
    ObjectLifecycle::DestroyNow(*panel);
  }
  for (const Ref<GameObject>& gone : oldObjects) EXPECT_FALSE(gone);
  EXPECT_EQ(Object::LiveCount(), liveBefore);
}

#if defined(__SANITIZE_ADDRESS__)
// Reading a destroyed object while the objects made after it reuse pooled memory: the address
// checker stops the program.
TEST_F(ObjectPoolSceneTest, AUseOfADestroyedObjectIsCaughtWhileItsMemoryIsPooled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameObject* doomed = MakePanel("Doomed", 3);
        GameObject* row = doomed->GetChild(1);
        ObjectLifecycle::DestroyNow(*doomed);
        for (int i = 0; i < 20; ++i) ObjectLifecycle::DestroyNow(*MakePanel("Later", 10));
        MakePanel("Kept", 10);
        volatile size_t read = row->childCount();
        (void)read;
      },
      "use-after-poison|use-after-free");
}
#endif

}  // namespace
