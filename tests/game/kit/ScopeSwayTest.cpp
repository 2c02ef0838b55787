// The realistic scope's sway and the held breath, as the camera shows them:
// the figure-eight's size by magnification and stance, after a sprint or a
// hit, the breath's timings (calm, drain, running out, refill) and the shot
// leaving along the swayed view. Arcade scopes do not sway.
#include "game/weapons/WeaponRig.h"

#include "engine/audio/AudioSource.h"
#include "game/kit/CameraControl.h"
#include "game/kit/ScopeSway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using weapontest::WeaponRig;

// The angle between two rotations, fine enough for hundredths of a degree.
float degreesBetween(const eng::Quat& a, const eng::Quat& b)
{
    const eng::Quat d = glm::inverse(a) * b;
    return 2.0f * std::asin(std::min(1.0f, glm::length(eng::Vec3(d.x, d.y, d.z)))) * eng::kRad2Deg;
}

class SwayRig : public WeaponRig {
public:
    ScopeSway& sway() const { return *rig.camera->getComponent<ScopeSway>(); }
    // Rifle 1 with the scope grade given, drawn and scoped, in the marksmanship given.
    void scoped(int scopeGrade, bool realistic = true)
    {
        Keys::Marksmanship.set(store(), realistic ? Keys::kRealistic : Keys::kArcade);
        sway().realistic = realistic;  // the save data is read as the mission starts
        fit(3, scopeGrade);
        drawRifle(1);
        zoom(true);
        seconds(1.0);  // the view has narrowed, the sway has come in
    }
    // Degrees the camera shows away from the look's own view.
    float offLook() const
    {
        const SmoothMouseLook& l = look();
        return degreesBetween(rig.camera->transform().localRotation(), l.viewRotation());
    }
    // The widest the view swings over `s` seconds.
    float widest(double s)
    {
        float most = 0.0f;
        const int n = int(s * 60.0);
        for (int i = 0; i < n; ++i) {
            frames(1);
            most = std::max(most, offLook());
        }
        return most;
    }
    void holdBreath(bool on) { controls().breathHold = on; }
};

TEST(ScopeSwayTest, TheFigureEightGrowsWithMagnificationAndShrinksLowDown)
{
    auto loop = [](int scope, bool crouched, bool prone) {
        SwayRig rig;
        rig.walker().crouched = crouched;
        rig.walker().prone = prone;
        rig.scoped(scope);
        return rig.widest(rig.sway().loopSeconds);
    };
    const float standing = loop(0, false, false);
    EXPECT_GT(standing, 0.08f) << "a 5x scope shows a sway a head wide at 100 m";
    EXPECT_LT(standing, 0.3f);
    const float strongest = loop(3, false, false);
    // Field of view 12 against 3: four times the magnification, twice the sway.
    EXPECT_NEAR(strongest / standing, 2.0f, 0.2f);
    EXPECT_NEAR(loop(0, true, false) / standing, 0.6f, 0.06f);
    EXPECT_NEAR(loop(0, false, true) / standing, 0.35f, 0.04f);
}

TEST(ScopeSwayTest, ItIsAFigureEightOnItsSide)
{
    SwayRig rig;
    rig.scoped(2);
    float yaw = 0.0f, pitch = 0.0f;
    int yawTurns = 0, pitchTurns = 0;
    float lastYaw = 0.0f, lastPitch = 0.0f;
    for (int i = 0; i < int(rig.sway().loopSeconds * 60.0f); ++i) {
        rig.frames(1);
        const eng::Vec2 o = rig.sway().offsetDegrees();
        yaw = std::max(yaw, std::fabs(o.x));
        pitch = std::max(pitch, std::fabs(o.y));
        if (i > 0 && (o.x > 0) != (lastYaw > 0)) ++yawTurns;
        if (i > 0 && (o.y > 0) != (lastPitch > 0)) ++pitchTurns;
        lastYaw = o.x;
        lastPitch = o.y;
    }
    EXPECT_NEAR(pitch / yaw, 0.5f, 0.08f) << "twice as wide as tall";
    EXPECT_NEAR(yawTurns, 2, 1) << "one swing across a loop";
    EXPECT_NEAR(pitchTurns, 4, 1) << "two up and down";
}

TEST(ScopeSwayTest, AnArcadeScopeHoldsStill)
{
    SwayRig rig;
    rig.scoped(3, false);
    EXPECT_LT(rig.widest(2.0), 1e-4f);
    rig.holdBreath(true);
    rig.seconds(1.0);
    EXPECT_FALSE(rig.sway().breathHeld);
    EXPECT_FLOAT_EQ(rig.sway().breath, 1.0f);
}

TEST(ScopeSwayTest, ASprintOrAHitShakesTheAimForAWhile)
{
    SwayRig rig;
    rig.scoped(1);
    const float calm = rig.sway().amplitude();
    // A sprint drops the scope; the aim is still unsteady when it comes back up.
    rig.walker().sprintActive = true;
    rig.seconds(1.0);
    rig.walker().sprintActive = false;
    const float stopped = rig.now();
    rig.zoom(true);
    rig.seconds(1.0);
    auto expected = [&](float factor, float seconds, float since) {
        return 1.0f + (factor - 1.0f) * std::max(0.0f, seconds - since) / seconds;
    };
    const ScopeSway& s = rig.sway();
    EXPECT_NEAR(s.amplitude() / calm, expected(s.sprintFactor, s.sprintSeconds, rig.now() - stopped), 0.05f);
    EXPECT_GT(s.amplitude() / calm, 2.0f);
    rig.seconds(5.5);
    EXPECT_NEAR(s.amplitude() / calm, 1.0f, 0.02f);

    rig.fps().hitPoints -= 20.0f;
    rig.frames(2);
    EXPECT_NEAR(s.amplitude() / calm, s.hitFactor, 0.02f);
    rig.seconds(2.0);
    EXPECT_NEAR(s.amplitude() / calm, 1.5f, 0.03f) << "halfway back";
    rig.seconds(2.5);
    EXPECT_NEAR(s.amplitude() / calm, 1.0f, 0.02f);
}

TEST(ScopeSwayTest, AHeldBreathCalmsTheViewRunsOutAndComesBack)
{
    SwayRig rig;
    rig.scoped(2);
    ScopeSway& s = rig.sway();
    const float free = rig.widest(s.loopSeconds);
    const float freeAmplitude = s.amplitude();
    eng::AudioSource* beat = s.heartbeat.get();
    ASSERT_NE(beat, nullptr);
    EXPECT_FALSE(beat->isPlaying());

    rig.holdBreath(true);
    rig.seconds(0.5);
    EXPECT_TRUE(s.breathHeld);
    EXPECT_TRUE(beat->isPlaying()) << "the heart is heard";
    EXPECT_LT(rig.widest(1.5), free * 0.1f) << "almost nothing left of the sway";
    EXPECT_NEAR(s.breath, 0.6f, 0.02f) << "two seconds of five";
    rig.seconds(2.9);
    EXPECT_TRUE(s.breathHeld);
    rig.seconds(0.2);
    EXPECT_FALSE(s.breathHeld) << "five seconds at most";
    EXPECT_TRUE(s.outOfBreath);
    rig.seconds(0.3);
    EXPECT_GT(s.amplitude(), freeAmplitude * 1.6f) << "winded: the view shakes more than before";
    rig.seconds(0.7);

    // Out of breath, the control does nothing until the gauge is full again.
    rig.holdBreath(false);
    rig.frames(1);
    rig.holdBreath(true);
    rig.seconds(2.0);
    EXPECT_FALSE(s.breathHeld);
    EXPECT_NEAR(s.breath, 0.75f, 0.05f) << "three seconds of four refilled";
    rig.holdBreath(false);
    rig.seconds(1.1);
    EXPECT_FALSE(s.outOfBreath);
    EXPECT_FLOAT_EQ(s.breath, 1.0f);
    EXPECT_FALSE(beat->isPlaying());

    // A short hold let go early can be taken again at once.
    rig.holdBreath(true);
    rig.seconds(1.0);
    rig.holdBreath(false);
    rig.frames(1);
    rig.holdBreath(true);
    rig.frames(1);
    EXPECT_TRUE(s.breathHeld);
}

TEST(ScopeSwayTest, TheShotLeavesAlongTheSwayedView)
{
    SwayRig rig;
    rig.scoped(3);
    rig.rifle(1).shotSpread = 0.0f;
    rig.runUntil([&] { return rig.offLook() > 0.2f; });
    const CameraControl& camera = *rig.rig.camera->getComponent<CameraControl>();
    const eng::Vec3 shown = rig.rig.camera->transform().forward();
    ASSERT_GT(degreesBetween(camera.swayShown(), eng::kIdentity), 0.2f);
    rig.controls().fireHold = true;
    rig.frames(1);
    rig.controls().fireHold = false;
    const eng::Vec3 shot = glm::normalize(rig.rifle(1).direction);
    const float offShown = glm::degrees(std::acos(std::min(1.0f, glm::dot(shot, shown))));
    EXPECT_LT(offShown, 0.02f) << "where the reticle was drawn";
    const eng::Vec3 unswayed = rig.rig.camera->transform().parent()->rotation() * rig.look().viewRotation() * eng::Axes::Forward;
    EXPECT_GT(glm::degrees(std::acos(std::min(1.0f, glm::dot(shot, unswayed)))), 0.15f) << "not the look's own view";
}

} // namespace
