/*
 * Checks the data kept by the sprite, line, trail and mesh components; nothing is drawn. Objects
 * are built in the headless fixture, copied with Instantiate, and then the copy is compared with
 * its source. Trails also need frames to run, as they lay and drop points while time passes. The
 * mesh tests are about ownership: which meshes are shared and when a change stays private.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TimeState.h"
#include "platform/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/HeadlessFixture.h"

namespace {
// Two triangles share four vertices, so a full set of texture coordinates has four entries, which
// the size checks below rely on.
std::shared_ptr<Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>("Hull");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->SetUVs(0, {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}});
  return mesh;
}
class RenderTest : public HeadlessTest {};
}  // namespace

TEST_F(RenderTest, SpriteRendererKeepsItsDrawingDataThroughACopy) {
  GameObject* go = GameObject::Create("Shield");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayerName(), "Default");
  EXPECT_EQ(sprite->sortingOrder(), 0);
  EXPECT_EQ(sprite->color(), Color::white());
  sprite->SetSprite("circle");
  sprite->SetColor(Color(1, 0, 0, 0.25f));
  sprite->SetSortingLayerName("Sprite");
  sprite->SetSortingOrder(3);
  sprite->SetEnabled(false);

  auto* copy = Instantiate(go)->GetComponent<SpriteRenderer>();
  EXPECT_EQ(copy->sprite(), "circle");
  EXPECT_EQ(copy->color().a, 0.25f);
  EXPECT_EQ(copy->sortingLayerName(), "Sprite");
  EXPECT_EQ(copy->sortingOrder(), 3);
  EXPECT_FALSE(copy->enabled());
  EXPECT_FALSE(copy->isVisible());
}

TEST_F(RenderTest, LineRendererPointsAndBadIndices) {
  auto* line = GameObject::Create("Link")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(1, {4, 6, 0});
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 6, 0));
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vector3::zero());  // new points at the origin
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 0));

  // With three points the valid indices are 0 to 2. Writing to 3 changes nothing and reading -1
  // gives the origin, and each logs one message, hence the count of 2.
  line->SetPosition(3, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
  EXPECT_EQ(log.Count("no point"), 2u);
  EXPECT_EQ(line->positionCount(), 3);
  // A negative count is taken as zero.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderTest, TrailFollowsItsObjectUntilClearedAndDropsOldPoints) {
  GameObject* go = GameObject::Create("Missile");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->SetTime(0.5f);
  // Five frames take about 0.08 s, well within the trail's 0.5 s, so no point has faded yet.
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({i * 1.0f, 0, 0});
    Step();
  }
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->GetPosition(4), Vector3(4, 0, 0));

  Step();  // no movement: no new point
  EXPECT_EQ(trail->positionCount(), 5);

  // A copy made from a flying trail starts without its streak.
  EXPECT_EQ(Instantiate(go)->GetComponent<TrailRenderer>()->positionCount(), 0);

  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  Step();
  EXPECT_EQ(trail->positionCount(), 1);  // starts again from where the object is

  StepSeconds(1);
  EXPECT_EQ(trail->positionCount(), 0);  // older than its time
}

TEST_F(RenderTest, TrailPointsFadeOldestFirstEvenAfterTheClockWentBack) {
  GameObject* go = GameObject::Create("Missile");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->SetTime(0.06f);
  // A point a frame (1/60 s): each frame the oldest beyond 0.06 s goes, the rest stay in order.
  for (int i = 0; i < 12; ++i) {
    go->transform().SetPosition({i * 1.0f, 0, 0});
    Step();
    // At 1/60 s a frame, points aged 0, 0.017, 0.033 and 0.05 s stay and one of 0.067 s goes,
    // which leaves four. At frame 11 the front one is therefore x = 12 - 4 = 8.
    const int expected = std::min(i + 1, 4);
    ASSERT_EQ(trail->positionCount(), expected) << "frame " << i;
    EXPECT_EQ(trail->GetPosition(0), Vector3(static_cast<float>(i + 1 - expected), 0, 0)) << "frame " << i;
  }

  // The clock starts again from nothing while the streak is there: the points laid from then
  // on fade in their time, though older-born ones from before still lie in front of them.
  trail->SetTime(0.5f);
  // The four points at x = 8 to 11 keep their old birth times, which are now ahead of the clock,
  // and the three new ones are laid behind them with earlier times.
  TimeState::Get().time = 0;
  for (int i = 0; i < 3; ++i) {
    go->transform().SetPosition({100.0f + i, 0, 0});
    Step();
  }
  ASSERT_EQ(trail->positionCount(), 7);
  // The clock now reads about 0.6 s. The new points were born by 0.05 s and are past their 0.5 s,
  // while the old ones, born at 0.15 s or later, are not. Dropping points from the front until a
  // young one appears would wrongly keep all seven.
  StepSeconds(0.55f);
  ASSERT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(trail->GetPosition(0), Vector3(8, 0, 0));
  EXPECT_EQ(trail->GetPosition(3), Vector3(11, 0, 0));
}

TEST_F(RenderTest, MeshCopyHasItsOwnTextureCoordinates) {
  auto original = Quad();
  auto copy = original->Copy();
  std::vector<Vector2> uvs(4, Vector2{0.0625f, 0.9375f});
  ASSERT_TRUE(copy->SetUVs(0, uvs));
  EXPECT_EQ(copy->uv()[2], Vector2(0.0625f, 0.9375f));
  EXPECT_EQ(original->uv()[2], Vector2(0.9f, 0.9f));
  EXPECT_EQ(copy->triangles(), original->triangles());
  EXPECT_EQ(copy->name(), "Hull");

  // One coordinate for four vertices is refused, and so is channel 1 even with the right number.
  // The check after them shows that a refused call leaves the earlier coordinates alone.
  EXPECT_FALSE(copy->SetUVs(0, {{0, 0}}));  // one per vertex or nothing
  EXPECT_FALSE(copy->SetUVs(1, uvs));
  EXPECT_EQ(copy->uv()[0], Vector2(0.0625f, 0.9375f));
  EXPECT_TRUE(log.Contains("texture coordinates for 4 vertices"));
  std::vector<Vector2> read;
  copy->GetUVs(0, read);
  EXPECT_EQ(read.size(), 4u);
}

TEST_F(RenderTest, MeshFilterSharesUntilItAsksForItsOwn) {
  GameObject* go = GameObject::Create("Ship");
  auto* filter = go->AddComponent<MeshFilter>();
  go->AddComponent<MeshRenderer>()->SetMaterialName("Palette");
  filter->SetSharedMesh(Quad());
  auto* other = Instantiate(go)->GetComponent<MeshFilter>();
  EXPECT_EQ(other->sharedMesh(), filter->sharedMesh());  // copies of the object share the mesh
  EXPECT_EQ(other->GetComponent<MeshRenderer>()->materialName(), "Palette");

  // The first call to mesh() gives this filter a copy of its own, so the coordinates written next
  // do not reach the filter it was sharing with. Later calls return the same copy.
  Mesh* own = other->mesh();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(other->sharedMesh(), filter->sharedMesh());
  own->SetUVs(0, std::vector<Vector2>(4));
  EXPECT_EQ(filter->sharedMesh()->uv()[0], Vector2(0.1f, 0.1f));
  EXPECT_EQ(other->mesh(), own);  // copied once

  // Palette recolouring: copy, rewrite, give the copy to the filter.
  auto recoloured = filter->sharedMesh()->Copy();
  recoloured->SetUVs(0, std::vector<Vector2>(4, Vector2{0.9375f, 0.0625f}));
  // A mesh handed over this way already counts as the filter's own, so mesh() returns that very
  // object and makes no further copy.
  filter->SetMesh(recoloured);
  EXPECT_EQ(filter->mesh(), recoloured.get());
  EXPECT_EQ(GameObject::Create("Empty")->AddComponent<MeshFilter>()->mesh(), nullptr);
}
