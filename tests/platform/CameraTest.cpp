/*
 * Checks the conversions between screen pixels, viewport fractions, rays and world points, for a
 * perspective and an orthographic camera. Unless a test turns it, the camera stands at (3, 1, -10)
 * and looks along +z, so a point's depth is its world z plus 10. Screen points count from the
 * bottom left, with depth along the view as their z. Results are compared with worked values and
 * by converting there and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/HeadlessFixture.h"
#include "support/VectorExpect.h"

namespace {
constexpr float kEps = 1e-3f;


// The run's camera: 10 units in front of the play field, looking along +z.
class CameraTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({3, 1, -10});
    camera = go->AddComponent<Camera>();
  }
  Camera* camera = nullptr;
};
}  // namespace

TEST_F(CameraTest, MainIsTheCameraOnTheObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->SetTag("Untagged");
  // The camera was found just before, so null here shows that main() follows the tag as it is now
  // and does not hold on to an earlier answer.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenMatchesPortraitPhoneUnlessSet) {
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  EXPECT_EQ(Screen::dpi(), 0.0f);  // unknown

  Screen::SetResolution(1920, 1080);
  Screen::SetDpi(401);
  EXPECT_EQ(camera->pixelWidth(), 1920);
  EXPECT_EQ(Screen::dpi(), 401.0f);
  // A width of 0 is refused with a log entry, and the width of 1920 set before stays.
  Screen::SetResolution(0, 500);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_TRUE(log.Contains("refused resolution"));
}

TEST_F(CameraTest, RayThroughScreenCentreLooksStraightAhead) {
  const Ray ray = camera->ScreenPointToRay({540, 960, 0});
  // (540, 960) is the middle of the 1080 x 1920 screen. The ray starts on the near plane, not at
  // the camera's position.
  ExpectNear(ray.origin, {3, 1, -10 + camera->nearClipPlane()});
  ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
}

TEST_F(CameraTest, ScreenCornersSpanTheFieldOfViewAtDepth) {
  // Vertical field of view 60 degrees: at 10 units the view is 2 * 10 * tan(30) high.
  const float halfHeight = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
  // Half the height is about 5.77 and half the width about 3.25, so the top right corner at depth
  // 10 lies near (6.25, 6.77, 0).
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 10}), {3 + halfWidth, 1 + halfHeight, 0});
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {3 - halfWidth, 1 - halfHeight, 0});
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {3, 1 + halfHeight, 0});
}

TEST_F(CameraTest, ScreenToPlaneAndBackRoundTrips) {
  struct Case {
    Vector3 screen;
    float planeZ;
  };
  // The planes at z 0, 12 and -5 lie 10, 22 and 5 units ahead of the camera, so each can be met by
  // a ray through the screen.
  const Case cases[] = {{{540, 960, 0}, 0}, {{0, 0, 0}, 0}, {{1080, 1920, 0}, 0}, {{123, 1701, 0}, 0},
                        {{900, 40, 0}, 12}, {{77, 500, 0}, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y << " z=" << c.planeZ);
    const Vector3 world = camera->ScreenToWorldPointOnPlane(c.screen, c.planeZ);
    EXPECT_NEAR(world.z, c.planeZ, kEps);
    const Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    EXPECT_NEAR(back.z, c.planeZ + 10, kEps);  // depth along the view
    // For a camera looking along +z the point on the plane is the point at that depth.
    ExpectNear(camera->ScreenToWorldPoint({c.screen.x, c.screen.y, c.planeZ + 10}), world, 2e-3f);
  }
}

TEST_F(CameraTest, ViewportConversionsRoundTripThroughATurnedCamera) {
  camera->transform().SetRotation(Quaternion::Euler(10, 35, 5));
  const Vector3 points[] = {{0, 0, 0}, {4, -2, 7}, {-6, 3, 20}};
  for (const Vector3& p : points) {
    const Vector3 viewport = camera->WorldToViewportPoint(p);
    // The viewport point carries its depth in z, which is what makes the way back to a single
    // world point possible.
    ExpectNear(camera->ViewportToWorldPoint(viewport), p, 2e-3f);
    const Ray ray = camera->ViewportPointToRay(viewport);
    // Measured from the ray's own origin, which lies on the near plane, not from the camera's
    // position.
    const Vector3 toPoint = (p - ray.origin).normalized();
    ExpectNear(ray.direction, toPoint, 1e-4f);
  }
  // What the camera looks straight at sits at the centre of the view.
  const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 8;
  ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 8});
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  const Ray corner = camera->ScreenPointToRay({0, 1920, 0});
  ExpectNear(corner.direction, {0, 0, 1}, 1e-6f);
  // The orthographic size is half the view's height: the top edge is at 1 + 5 = 6 and the left
  // edge at 3 - 5 * 0.5625 = 0.1875, whatever the depth.
  ExpectNear(camera->ScreenToWorldPointOnPlane({0, 1920, 0}, 0), {3 - 5 * 1080.0f / 1920.0f, 6, 0});
  ExpectNear(camera->WorldToScreenPoint({3, 6, 4}), {540, 1920, 14});
}

TEST_F(CameraTest, PlaneParallelToTheRayIsNeverMet) {
  camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
  // The ray stays at the camera's z of -10 and cannot reach z = 0. The ray's origin is returned
  // instead, and the log tells of it.
  const Vector3 p = camera->ScreenToWorldPointOnPlane({540, 960, 0}, 0);
  ExpectNear(p, camera->ScreenPointToRay({540, 960, 0}).origin);
  EXPECT_TRUE(log.Contains("never meets the plane"));

  Vector3 hit;
  EXPECT_FALSE(Camera::RaycastPlaneZ(Ray({0, 0, 0}, {0, 0, 1}), -3, hit));  // behind the origin
  // Even when the answer is false, `hit` is filled with the point where the line, extended
  // backwards, meets the plane.
  ExpectNear(hit, {0, 0, -3});
}

TEST_F(CameraTest, PointOnTheCameraPlaneStaysFinite) {
  // The point shares the camera's z, so its depth is 0 and a plain perspective divide would give
  // infinity. Only finite results are asked for, not particular ones.
  const Vector3 v = camera->WorldToViewportPoint({4, 1, -10});
  EXPECT_TRUE(std::isfinite(v.x));
  EXPECT_TRUE(std::isfinite(v.y));
}
