/*
 * Checks the mapping between world and screen in both directions and the choice of the main
 * camera. Cameras are placed in a live scene and queried directly, without a tick, for a screen of
 * 1280 by 720. Screen y grows upwards, and the z of a screen point is its depth in front of the
 * camera.
 */
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { registerGraphicsTypes(types_); }
    Camera& makeCamera(const Vec3& pos, const Vec3& euler, const char* name = "Cam")
    {
        GameObject& go = engine_.activeScene().createObject(name);
        go.transform().setPosition(pos);
        go.transform().setEulerAngles(euler);
        return go.addComponent<Camera>();
    }
    // Declared before the engine because members are built in this order and the engine is
    // constructed from it.
    TypeRegistry types_;
    Engine engine_{types_};
    const Vec2 screen_{1280, 720};
};

TEST_F(CameraTest, PointAheadLandsInTheCentreAtItsDistance)
{
    Camera& cam = makeCamera({1, 2, 3}, {0, 90, 0});  // looking along +X
    Vec3 p = cam.worldToScreenPoint({11, 2, 3}, screen_);
    EXPECT_NEAR(p.x, 640.0f, 1e-3f);
    EXPECT_NEAR(p.y, 360.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // Right of the camera is -Z here; up stays up.
    EXPECT_GT(cam.worldToScreenPoint({11, 2, 2}, screen_).x, 640.0f);
    EXPECT_GT(cam.worldToScreenPoint({11, 3, 3}, screen_).y, 360.0f);
    // Points behind the camera still project, so callers must check the sign of z before using x
    // and y.
    EXPECT_LT(cam.worldToScreenPoint({-9, 2, 3}, screen_).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, TopOfTheFieldOfViewIsTheTopOfTheScreen)
{
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90.0f;
    Vec3 p = cam.worldToScreenPoint({0, 5, 5}, screen_);  // 45 degrees up
    // The field of view is vertical: half of 90 is 45 degrees, and a point 5 up at depth 5 lies on
    // that edge, at 360 + 360 = 720.
    EXPECT_NEAR(p.y, 720.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenRaysAndScreenPointsRoundTrip)
{
    // Pitch, yaw, roll, a narrow field of view and a partial viewport are combined so that an
    // error in one of them cannot hide behind symmetry.
    Camera& cam = makeCamera({3, 1.7f, -8}, {12, -35, 4});
    cam.fieldOfView = 23.0f;
    cam.viewport = {0.1f, 0.2f, 0.8f, 0.7f};
    const Vec2 points[] = {{640, 360}, {200, 250}, {1100, 600}, {137, 690}};
    for (const Vec2& s : points)
        for (float t : {1.0f, 37.0f, 400.0f}) {
            Camera::Ray ray = cam.screenPointToRay(s, screen_);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            Vec3 back = cam.worldToScreenPoint(ray.pointAt(t), screen_);
            EXPECT_NEAR(back.x, s.x, 0.05f) << s.x << "," << s.y << " at " << t;
            EXPECT_NEAR(back.y, s.y, 0.05f) << s.x << "," << s.y << " at " << t;
            // Here t is depth along the view axis, while pointAt measures along the ray, so the
            // two give different points away from the centre.
            Vec3 world = cam.screenToWorldPoint({s.x, s.y, t}, screen_);
            EXPECT_NEAR(cam.worldToScreenPoint(world, screen_).z, t, 1e-3f * t);
        }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheDeepestEnabledOne)
{
    Camera& a = makeCamera({0, 0, 0}, {0, 0, 0}, "A");
    Camera& b = makeCamera({0, 0, 0}, {0, 0, 0}, "B");
    a.depth = 5;
    b.depth = 1;
    // With no tag set, the higher depth wins: 5 against 1.
    EXPECT_EQ(Camera::main(engine_), &a);
    b.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(engine_), &b);
    b.setEnabled(false);
    // The tag does not help a disabled camera, so the choice falls back to depth.
    EXPECT_EQ(Camera::main(engine_), &a);
}

} // namespace
