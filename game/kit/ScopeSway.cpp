/*
 * Works out how far a scoped view drifts and how much breath is left to steady it. Once a frame
 * update() refreshes the sprint and hit timers, runs the breath gauge, then the heartbeat, and
 * last multiplies the factors into an amplitude and reads a point off a looping curve. The order
 * matters: updateBreath() sets calm_ and gasp_, which the heartbeat and the amplitude read in the
 * same frame. The result is taken through offset().
 */
#include "game/kit/ScopeSway.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/KitInput.h"
#include "game/progress/ProgressKeys.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kScopeEase = 0.3f;    // seconds for the sway to come in as the scope goes up
constexpr float kReleaseSeconds = 0.2f;  // a let-go breath shakes the view at once

// Steps linearly and stops at the target instead of passing it: 0.9 towards 1 by 0.3 gives 1. The
// step must not be negative.
float towards(float value, float target, float step)
{
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}

ScopeSway::ScopeSway() = default;
ScopeSway::~ScopeSway() = default;

void ScopeSway::awake()
{
    if (!cam) cam = gameObject().getComponent<eng::Camera>();
    if (!player) player = gameObject().getComponentInParent<FPSPlayer>();
    // Walker and input are looked up on the player's object, so the player has to be resolved
    // first; references already set are kept.
    if (FPSPlayer* p = player.get()) {
        if (!walker) walker = p->gameObject().getComponent<FPSRigidBodyWalker>();
        if (!input) input = p->gameObject().getComponent<KitInput>();
    }
}

void ScopeSway::start()
{
    if (auto* prefs = engine().system<eng::PrefsSystem>())
        realistic = Keys::Marksmanship.get(prefs->store()) == Keys::kRealistic;
    if (player) lastHitPoints_ = player->hitPoints;
}

bool ScopeSway::scoped() const
{
    const FPSPlayer* p = player.get();
    return realistic && p && p->zoomed && !p->dead;
}

// Compares the half-angle tangents, since picture size follows the tangent and not the angle: 60
// degrees wide against 12 zoomed gives 0.577 / 0.105, about 5.5. A missing camera or a field of
// view of 0 counts as unzoomed.
float ScopeSway::magnification() const
{
    const eng::Camera* c = cam.get();
    const float wide = player ? player->defaultFov : 60.0f;
    if (!c || c->fieldOfView <= 0.0f) return 1.0f;
    return std::tan(wide * 0.5f * eng::kDeg2Rad) / std::tan(c->fieldOfView * 0.5f * eng::kDeg2Rad);
}

eng::Quat ScopeSway::offset() const
{
    if (offset_.x == 0.0f && offset_.y == 0.0f) return eng::kIdentity;
    // offset_.y is positive upwards while a positive Euler pitch looks down, hence the minus sign.
    return eng::Euler(-offset_.y, offset_.x, 0.0f);
}

void ScopeSway::updateBreath(float dt, bool wantHold)
{
    // The minimum is tested just at the start of a hold; one already running may drain the gauge
    // to 0.
    if (!wantHold) breathHeld = false;
    else if (!breathHeld && !outOfBreath && breath >= minimumToHold) breathHeld = true;

    if (breathHeld) {
        breath -= dt / holdSeconds;
        if (breath <= 0.0f) {
            breath = 0.0f;
            breathHeld = false;
            outOfBreath = true;
        }
    } else {
        breath = std::min(1.0f, breath + dt / refillSeconds);
        if (breath >= 1.0f) outOfBreath = false;
    }
    calm_ = towards(calm_, breathHeld ? 1.0f : 0.0f, dt / (breathHeld ? calmSeconds : kReleaseSeconds));
    // Winded by as much as the gauge is short, until it has filled again.
    gasp_ = breathHeld ? 0.0f : 1.0f - breath;
}

void ScopeSway::update()
{
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;  // paused

    const FPSRigidBodyWalker* w = walker.get();
    if (w && w->sprintActive) sprintLeft_ = sprintSeconds;
    else sprintLeft_ = std::max(0.0f, sprintLeft_ - dt);
    if (const FPSPlayer* p = player.get()) {
        // A drop counts as a hit; healing merely moves the reference. A negative last value means
        // there is no reading to compare with yet.
        if (lastHitPoints_ >= 0.0f && p->hitPoints < lastHitPoints_) hitLeft_ = hitSeconds;
        lastHitPoints_ = p->hitPoints;
    }
    hitLeft_ = std::max(0.0f, hitLeft_ - dt);

    // Lowering the scope makes breathControl() false, which ends a hold and lets the gauge refill.
    updateBreath(dt, input && input->breathHold && breathControl());
    updateHeartbeat();

    scopeBlend_ = towards(scopeBlend_, scoped() ? 1.0f : 0.0f, dt / kScopeEase);
    phase_ += dt;
    if (scopeBlend_ <= 0.0f) {
        amplitude_ = 0.0f;
        offset_ = {0, 0};
        return;
    }

    // The square root makes the angle grow slower than the zoom: at magnification 20 against a
    // reference of 5 it doubles, from 0.16 to 0.32 degrees.
    float a = swayDegrees * std::sqrt(std::max(1.0f, magnification()) / referenceMagnification);
    if (w && w->prone) a *= proneFactor;
    else if (w && w->crouched) a *= crouchedFactor;
    // Fades linearly back to 1: with 3 of 6 seconds left it is 1 + 1.5 * 0.5 = 1.75. A duration of
    // 0 switches the effect off without dividing by it.
    a *= 1.0f + (sprintFactor - 1.0f) * (sprintSeconds > 0.0f ? sprintLeft_ / sprintSeconds : 0.0f);
    a *= 1.0f + (hitFactor - 1.0f) * (hitSeconds > 0.0f ? hitLeft_ / hitSeconds : 0.0f);
    a *= 1.0f + (gaspFactor - 1.0f) * gasp_;
    a *= eng::Lerp(1.0f, heldFactor, calm_);
    a *= scopeBlend_;
    amplitude_ = a;

    // A figure-eight on its side (one loop across, two up and down), its
    // size breathing a little so no two loops are quite alike.
    const float t = phase_ * kTwoPi / loopSeconds;
    const float size = a * (1.0f + 0.12f * std::sin(0.31f * t + 1.0f));
    offset_ = {size * std::sin(t), size * 0.5f * std::sin(2.0f * t)};
}

void ScopeSway::updateHeartbeat()
{
    eng::AudioSource* beat = heartbeat.get();
    if (!beat) return;
    // After a release the beat goes on until the gauge is back to 0.65, so a short hold ends in
    // silence.
    const bool winded = gasp_ > 0.35f && breathControl();
    if (breathHeld || winded) {
        const float drained = 1.0f - breath;
        beat->volume = breathHeld ? 0.35f + 0.65f * drained : 0.8f * gasp_;
        beat->pitch = 0.9f + 0.4f * drained;
        if (!beat->isPlaying()) {
            beat->loop = true;
            beat->play();
        }
    } else if (beat->isPlaying()) {
        beat->stop();
    }
}

void ScopeSway::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("swayDegrees", swayDegrees);
    r.field("referenceMagnification", referenceMagnification);
    r.field("loopSeconds", loopSeconds);
    r.field("crouchedFactor", crouchedFactor);
    r.field("proneFactor", proneFactor);
    r.field("sprintFactor", sprintFactor);
    r.field("sprintSeconds", sprintSeconds);
    r.field("hitFactor", hitFactor);
    r.field("hitSeconds", hitSeconds);
    r.field("holdSeconds", holdSeconds);
    r.field("refillSeconds", refillSeconds);
    r.field("heldFactor", heldFactor);
    r.field("calmSeconds", calmSeconds);
    r.field("gaspFactor", gaspFactor);
    r.field("minimumToHold", minimumToHold);
    r.field("heartbeat", heartbeat);
    r.field("player", player);
    r.field("walker", walker);
    r.field("input", input);
    r.field("cam", cam);
}

void ScopeSway::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("realistic", realistic);
    r.field("breath", breath);
    r.field("breathHeld", breathHeld);
    r.field("outOfBreath", outOfBreath);
    r.field("amplitude", amplitude_);
}
