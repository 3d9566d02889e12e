// A body writing its pose back sets its world position (and rotation) and reads the pose again
// in one go: it must leave every value, count and mark the separate calls leave, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class TransformReadBackTest : public HeadlessTest {};

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// One level of a chain: its local values.
struct Level {
  Vector3 position;
  float turn = 0;  // degrees about z
  Vector3 scale = Vector3::one();
};

// A chain of parents (root first), the object below them, and a child of that object.
struct Hierarchy {
  std::vector<GameObject*> parents;
  GameObject* object = nullptr;
  GameObject* tip = nullptr;
};

Hierarchy Build(const std::vector<Level>& levels, const std::string& tag) {
  Hierarchy h;
  GameObject* above = nullptr;
  for (size_t i = 0; i < levels.size(); ++i) {
    GameObject* o = GameObject::Create(tag + " level " + std::to_string(i), above);
    o->transform().SetLocalPosition(levels[i].position);
    if (levels[i].turn != 0) o->transform().SetLocalEulerAngles({0, 0, levels[i].turn});
    o->transform().SetLocalScale(levels[i].scale);
    h.parents.push_back(o);
    above = o;
  }
  h.object = GameObject::Create(tag + " object", above);
  h.object->transform().SetLocalPosition({0.75f, -1.5f, 2});
  h.object->transform().SetLocalEulerAngles({0, 0, 12});
  h.tip = GameObject::Create(tag + " tip", h.object);
  h.tip->transform().SetLocalPosition({0, 1, 0});
  return h;
}

std::vector<Level> Repeated(int n, const Level& level) { return std::vector<Level>(static_cast<size_t>(n), level); }

std::vector<Level> Mixed(int n) {
  std::vector<Level> levels;
  for (int i = 0; i < n; ++i) {
    Level l{{0.5f * i, -0.25f * (i % 3), 0}};
    if (i % 5 == 2) l.turn = 7.0f * i;
    if (i % 7 == 3) l.scale = {1.5f, 0.5f, 1};
    levels.push_back(l);
  }
  return levels;
}

// The pose as the separate calls leave it and read it.
Transform::Pose ReadAsBefore(const Transform& t) {
  if (!t.parentTransform()) return {t.localPosition(), t.localRotation()};
  const Vector3 p = t.position();
  return {p, t.rotation()};
}

struct Shape {
  const char* what;
  std::vector<Level> levels;
};

struct Before {
  const char* what;
  // What happens to the hierarchy before the write-back: which values are left derived or stale.
  std::function<void(Hierarchy&)> prepare;
};

struct After {
  const char* what;
  std::function<void(Hierarchy&)> change;
};

// Both twins' values compared, bit for bit, for every object in them.
void ExpectTwins(const Hierarchy& a, const Hierarchy& b, const std::string& what) {
  auto same = [&](const Transform& x, const Transform& y, const std::string& who) {
    EXPECT_TRUE(SameBits(x.localPosition(), y.localPosition())) << what << ", " << who << ": local position";
    EXPECT_TRUE(SameBits(x.localRotation(), y.localRotation())) << what << ", " << who << ": local rotation";
    EXPECT_TRUE(SameBits(x.position(), y.position())) << what << ", " << who << ": position";
    EXPECT_TRUE(SameBits(x.rotation(), y.rotation())) << what << ", " << who << ": rotation";
    EXPECT_TRUE(SameBits(x.lossyScale(), y.lossyScale())) << what << ", " << who << ": scale";
  };
  // The tip first: a read below unread parents is what the marks are for.
  same(a.tip->transform(), b.tip->transform(), "tip");
  same(a.object->transform(), b.object->transform(), "object");
  for (size_t i = 0; i < a.parents.size(); ++i)
    same(a.parents[i]->transform(), b.parents[i]->transform(), "level " + std::to_string(i));
}
}  // namespace

// For chains of every depth (none, one plain parent, turned and scaled ones, as deep as the
// engine gathers at once and deeper), for points of every kind and for parents left stale or
// derived, the write-back with its read gives what SetPosition (or SetPositionAndRotation) and
// the reads after it give; afterwards every change above still reaches the object and its child.
TEST_F(TransformReadBackTest, WriteAndReadGiveTheSeparateCallsBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Shape> shapes = {
      {"a root", {}},
      {"one plain parent", {{{10, -4, 0}}}},
      {"one plain parent at negative zeros", {{{-0.0f, -0.0f, -0.0f}}}},
      {"one turned and scaled parent", {{{3, 2, 0}, 35, {2, 0.5f, 1}}}},
      {"one parent flattened to zero", {{{1, 1, 0}, 0, {0, 1, 1}}}},
      {"three mixed levels", Mixed(3)},
      {"fifteen plain levels", Repeated(15, {{0.5f, -0.5f, 0}})},
      {"sixteen mixed levels", Mixed(16)},
      {"seventeen mixed levels", Mixed(17)},
      {"thirty-five mixed levels", Mixed(35)},
  };
  const std::vector<Vector3> points = {{4.5f, -2.25f, 2}, {-0.0f, 3, 2},  {1, 2, -0.0f}, {1e-40f, -7, 2},
                                       {inf, 1, 2},       {1, 2, -inf},   {nan, 1, 2},   {3e38f, -3e38f, 2}};
  const std::vector<Before> befores = {
      {"everything derived", [](Hierarchy& h) { (void)h.tip->transform().worldVersion(); }},
      {"the root moved, nothing read",
       [](Hierarchy& h) {
         if (!h.parents.empty()) h.parents[0]->transform().SetLocalPosition({-2, 5, 0});
       }},
      {"the root moved, only the tip read",
       [](Hierarchy& h) {
         if (!h.parents.empty()) h.parents[0]->transform().SetLocalPosition({-2, 5, 0});
         (void)h.tip->transform().position();
       }},
      {"the nearest parent turned, nothing read",
       [](Hierarchy& h) {
         if (!h.parents.empty()) h.parents.back()->transform().SetLocalEulerAngles({0, 0, -20});
       }},
  };
  const std::vector<After> afters = {
      {"then the root moves",
       [](Hierarchy& h) { (h.parents.empty() ? h.object : h.parents[0])->transform().SetLocalPosition({6, -1, 0}); }},
      {"then the nearest parent turns",
       [](Hierarchy& h) {
         (h.parents.empty() ? h.object : h.parents.back())->transform().SetLocalEulerAngles({0, 0, 50});
       }},
      {"then the object is hung from the root",
       [](Hierarchy& h) {
         if (!h.parents.empty()) h.object->SetParent(h.parents[0]);
       }},
  };
  for (const Shape& shape : shapes) {
    for (const Before& before : befores) {
      for (size_t k = 0; k <= points.size(); ++k) {
        const bool held = k == points.size();  // the world position the object holds (a root keeps it)
        for (bool turn : {false, true}) {
          for (const After& after : afters) {
            Hierarchy a = Build(shape.levels, "a"), b = Build(shape.levels, "b");
            before.prepare(a);
            before.prepare(b);
            const Vector3 point = held ? a.object->transform().position() : points[k];
            if (held) (void)b.object->transform().position();
            const Quaternion q = held ? a.object->transform().rotation() : Quaternion::Euler(0, 0, 33);
            if (held) (void)b.object->transform().rotation();
            const std::string what = std::string(shape.what) + ", " + before.what + ", point " +
                                     (held ? std::string("held") : std::to_string(point.x) + "," +
                                     std::to_string(point.y) + "," + std::to_string(point.z)) +
                                     (turn ? ", turned, " : ", ") + after.what;
            const uint32_t countA = a.object->transform().changeCount(), countB = b.object->transform().changeCount();
            const Transform::Pose got = turn ? a.object->transform().SetPositionAndRotationAndReadBack(point, q)
                                             : a.object->transform().SetPositionAndReadBack(point);
            if (turn)
              b.object->transform().SetPositionAndRotation(point, q);
            else
              b.object->transform().SetPosition(point);
            const Transform::Pose want = ReadAsBefore(b.object->transform());
            EXPECT_TRUE(SameBits(got.position, want.position)) << what << ": position read back";
            EXPECT_TRUE(SameBits(got.rotation, want.rotation)) << what << ": rotation read back";
            EXPECT_EQ(a.object->transform().changeCount() - countA, b.object->transform().changeCount() - countB)
                << what;
            if (held && shape.levels.empty()) {
              EXPECT_EQ(a.object->transform().changeCount(), countA) << what;
            }
            after.change(a);
            after.change(b);
            ExpectTwins(a, b, what);
            Destroy(a.parents.empty() ? a.object : a.parents[0]);
            Destroy(b.parents.empty() ? b.object : b.parents[0]);
            Step();
            if (HasFailure()) return;  // one case at a time
          }
        }
      }
    }
  }
}
