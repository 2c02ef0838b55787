/*
 * Checks how the camera's rotation settles when a weapon kick or an animation clip is laid over
 * the mouse look's own view. The kick helper turns the camera transform directly, and the tests
 * measure how far the camera is from the look's view and how high it points. Each test changes one
 * input, runs the engine for a short while and reads those two angles again.
 */
#include "KitFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/graphics/GraphicsAssets.h"
#include "game/kit/CameraControl.h"
#include "game/kit/SmoothMouseLook.h"

#include <cmath>
#include <memory>

using namespace kittest;

namespace {

// Turns the camera the way a weapon's kick does, between the look's update and
// the camera's late update.
class Kicker : public eng::Behaviour {
    TM_COMPONENT(Kicker, eng::Behaviour)
public:
    eng::Ref<eng::Transform> cam;
    float up = 0.0f;
    float side = 0.0f;
    void update() override
    {
        // With no kick pending the rotation must stay untouched, or the helper itself would
        // disturb the recovery being measured.
        if (!cam || (up == 0.0f && side == 0.0f)) return;
        const eng::Vec3 e = cam->localEulerAngles();
        // A tenth of the way to the offset pose: 20 up and 4 to the side turn the camera by
        // roughly 2 degrees, which clears the 1.5 expected below.
        cam->setLocalRotation(eng::Slerp(cam->localRotation(), eng::Euler(e.x - up, e.y - side, e.z), 0.1f));
        // Clearing the request makes each kick act in a single update.
        up = side = 0.0f;
    }
};

class CameraControlTest : public KitFixture {
protected:
    CameraControlTest()
    {
        player({0, 0, 0});
        look = rig.camera->getComponent<SmoothMouseLook>();
        kicker = &scene().createObject("Kicker").addComponent<Kicker>();
        kicker->cam = &rig.camera->transform();
        run(0.2);
    }
    // Degrees the camera is turned away from the look's own view.
    float offLook() const { return eng::Angle(rig.camera->transform().localRotation(), look->viewRotation()); }
    float elevation() const
    {
        // Rounding can push the y of a unit vector just past 1, where asin gives NaN, hence the
        // clamp.
        return glm::degrees(std::asin(eng::Clamp(rig.camera->transform().forward().y, -1.0f, 1.0f)));
    }

    SmoothMouseLook* look = nullptr;
    Kicker* kicker = nullptr;
};

TEST_F(CameraControlTest, AKickTiltsTheViewUpAndRecoversSmoothly)
{
    EXPECT_LT(offLook(), 0.01f);
    const float level = elevation();
    kicker->up = 20.0f;
    kicker->side = 4.0f;
    run(1.0 / 60.0);
    const float kicked = offLook();
    EXPECT_GT(kicked, 1.5f) << "the kick shows this frame";
    EXPECT_GT(elevation(), level + 1.0f) << "upwards";

    // Back down over a few tenths of a second, a little less every frame.
    float last = kicked;
    for (int i = 0; i < 6; ++i) {
        run(1.0 / 60.0);
        EXPECT_LT(offLook(), last);
        last = offLook();
    }
    run(0.6);
    EXPECT_LT(offLook(), 0.05f);

    // Shots in a row pile up before they recover.
    kicker->up = 20.0f;
    run(1.0 / 60.0);
    const float one = offLook();
    kicker->up = 20.0f;
    run(1.0 / 60.0);
    // The second kick starts from what is left of the first, so with about 2 degrees each the sum
    // must pass 3.
    EXPECT_GT(offLook(), one * 1.5f);
}

TEST_F(CameraControlTest, ACameraClipNodsOnTopOfTheLookAndLeavesItWhereItWas)
{
    // The fixture registers the animation types but installs no animation system, so a test that
    // plays a clip adds one.
    engine.emplaceSystem<eng::AnimationSystem>(engine, eng::GraphicsAssets::defaultContentRoot());
    look->setLook(0.0f, 10.0f);
    run(0.3);
    EXPECT_NEAR(elevation(), 10.0f, 0.1f);

    auto nod = std::make_shared<eng::AnimationClip>("Nod");
    nod->setLength(1.0f);
    eng::AnimationCurve pitch;
    pitch.addKey(0.0f, 0.0f, eng::KeyInterpolation::Linear);
    pitch.addKey(0.5f, 4.0f, eng::KeyInterpolation::Linear);
    pitch.addKey(1.0f, 0.0f, eng::KeyInterpolation::Linear);
    nod->setCurve("", eng::ClipProperty::EulerX, std::move(pitch));
    auto& clips = rig.camera->addComponent<eng::Animation>();
    clips.playAutomatically = false;
    clips.addClip(nod);
    ASSERT_TRUE(clips.play("Nod"));

    // Half a second in is the curve's peak of 4 degrees. Positive pitch looks down, so 10 becomes
    // 6.
    run(0.5);
    EXPECT_NEAR(offLook(), 4.0f, 0.3f);
    EXPECT_NEAR(elevation(), 6.0f, 0.4f) << "nodded down from the look's 10 degrees";
    // At 1.3 seconds the one second clip has ended, and no offset may stay behind.
    run(0.8);
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_LT(offLook(), 0.05f);
    EXPECT_NEAR(elevation(), 10.0f, 0.1f);
}

} // namespace
