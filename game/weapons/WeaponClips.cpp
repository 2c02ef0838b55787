/*
 * Builds the player's weapon and camera animations as keyframe curves in code and files them in
 * the animation library. A builder per kind makes its clips, gives them a length and wrap mode,
 * then adds one curve for each property a clip moves. build() picks the builder, and names(),
 * paths() and registerAll() go through it, so the list a builder returns is the single source of
 * clip names and their order. path() forms the key both when clips are registered and when they
 * are listed, which keeps the two sides in agreement.
 */
#include "game/weapons/WeaponClips.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationLibrary.h"

#include <initializer_list>

namespace {

using eng::ClipProperty;

struct Key {
    float t;
    float v;
};

// Keys are given in rising time, counted from the start of the clip. A path such as "Body/Bolt" is
// followed down from the object that plays the clip.
void curve(eng::AnimationClip& clip, const char* path, ClipProperty property, std::initializer_list<Key> keys)
{
    eng::AnimationCurve c;
    for (const Key& k : keys) c.addKey(k.t, k.v);
    clip.setCurve(path, property, std::move(c));
}

// Once is the default, so a clip that has to keep its last pose must ask for ClampForever, as the
// sprints, Pull and the grenade's Fire do.
std::shared_ptr<eng::AnimationClip> make(const char* name, float length,
                                         eng::WrapMode wrap = eng::WrapMode::Once)
{
    auto clip = std::make_shared<eng::AnimationClip>(name);
    clip->setLength(length);
    clip->setWrapMode(wrap);
    return clip;
}

// The model at rest: every animated property held at zero.
std::shared_ptr<eng::AnimationClip> neutral(const char* node)
{
    auto c = make("Neutral", 0.2f);
    for (ClipProperty p : {ClipProperty::PositionX, ClipProperty::PositionY, ClipProperty::PositionZ,
                           ClipProperty::EulerX, ClipProperty::EulerY, ClipProperty::EulerZ})
        curve(*c, node, p, {{0.0f, 0.0f}, {0.2f, 0.0f}});
    return c;
}

// Lowered and turned aside while running; held at either end.
std::shared_ptr<eng::AnimationClip> sprint(const char* name, float turn, float drop)
{
    auto c = make(name, 0.5f, eng::WrapMode::ClampForever);
    curve(*c, "SprintPivot", ClipProperty::PositionX, {{0.0f, 0.0f}, {0.5f, 0.03f}});
    // Drop and turn come in as positive amounts and are negated here: the rifle's 32 and 0.06 end
    // at a yaw of -32 degrees and a height of -0.06.
    curve(*c, "SprintPivot", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.5f, -drop}});
    curve(*c, "SprintPivot", ClipProperty::EulerX, {{0.0f, 0.0f}, {0.5f, 18.0f}});
    curve(*c, "SprintPivot", ClipProperty::EulerY, {{0.0f, 0.0f}, {0.5f, -turn}});
    return c;
}

std::vector<std::shared_ptr<eng::AnimationClip>> rifleClips()
{
    // Recoil: the stock pushes back and the muzzle climbs, then settles.
    auto fire = make("Fire", 0.4f);
    curve(*fire, "Body", ClipProperty::PositionZ, {{0.0f, 0.0f}, {0.04f, -0.05f}, {0.4f, 0.0f}});
    curve(*fire, "Body", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.05f, 0.012f}, {0.4f, 0.0f}});
    curve(*fire, "Body", ClipProperty::EulerX, {{0.0f, 0.0f}, {0.05f, -5.0f}, {0.4f, 0.0f}});

    // Working the bolt: the rifle rolls toward the shooter, the handle lifts,
    // the bolt runs back and home, the handle drops.
    auto ready = make("Ready", 1.0f);
    // At speed 1 the clip fills the 1.0 s that InitialReady waits between starting it and
    // reopening the scope; a longer clip would still be moving when the scope picture returns.
    curve(*ready, "Body", ClipProperty::EulerZ, {{0.0f, 0.0f}, {0.2f, -14.0f}, {0.75f, -14.0f}, {1.0f, 0.0f}});
    curve(*ready, "Body", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.2f, -0.015f}, {0.75f, -0.015f}, {1.0f, 0.0f}});
    // The handle has to be up before the bolt may slide. It lifts from 0.15 to 0.25 s, the bolt
    // goes back and home between 0.25 and 0.55 s, and the handle is down again at 0.75 s, just as
    // the roll above starts to return. Move one of these times and the others must follow.
    curve(*ready, "Body/Bolt", ClipProperty::EulerZ,
          {{0.0f, 0.0f}, {0.15f, 0.0f}, {0.25f, 70.0f}, {0.65f, 70.0f}, {0.75f, 0.0f}});
    curve(*ready, "Body/Bolt", ClipProperty::PositionZ,
          {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.4f, -0.08f}, {0.55f, 0.0f}, {1.0f, 0.0f}});

    // Magazine change: tilt, drop out of view a little, hold, come back.
    auto reload = make("Reload", 1.6f);
    curve(*reload, "Body", ClipProperty::EulerZ, {{0.0f, 0.0f}, {0.35f, 28.0f}, {1.2f, 28.0f}, {1.6f, 0.0f}});
    curve(*reload, "Body", ClipProperty::EulerX, {{0.0f, 0.0f}, {0.35f, 12.0f}, {1.2f, 12.0f}, {1.6f, 0.0f}});
    curve(*reload, "Body", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.35f, -0.06f}, {0.7f, -0.08f}, {1.2f, -0.06f}, {1.6f, 0.0f}});

    return {neutral("Body"), fire, ready, reload, sprint("RifleSprinting", 32.0f, 0.06f)};
}

std::vector<std::shared_ptr<eng::AnimationClip>> pistolClips()
{
    auto fire = make("Fire", 0.3f);
    curve(*fire, "Body", ClipProperty::EulerX, {{0.0f, 0.0f}, {0.04f, -9.0f}, {0.3f, 0.0f}});
    curve(*fire, "Body", ClipProperty::PositionZ, {{0.0f, 0.0f}, {0.04f, -0.03f}, {0.3f, 0.0f}});
    // The slide is home after 0.12 s, while the frame goes on settling until 0.3 s.
    curve(*fire, "Body/Slide", ClipProperty::PositionZ, {{0.0f, 0.0f}, {0.03f, -0.03f}, {0.12f, 0.0f}});

    auto ready = make("Ready", 0.6f);
    curve(*ready, "Body", ClipProperty::EulerX, {{0.0f, 25.0f}, {0.45f, 0.0f}, {0.6f, 0.0f}});
    curve(*ready, "Body", ClipProperty::PositionY, {{0.0f, -0.08f}, {0.45f, 0.0f}, {0.6f, 0.0f}});

    auto reload = make("Reload", 1.3f);
    curve(*reload, "Body", ClipProperty::EulerZ, {{0.0f, 0.0f}, {0.3f, -35.0f}, {1.0f, -35.0f}, {1.3f, 0.0f}});
    curve(*reload, "Body", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.3f, -0.05f}, {1.0f, -0.05f}, {1.3f, 0.0f}});
    // The slide waits until 1.05 s, when the pistol is already turning upright, and is shut by 1.2
    // s, before the clip ends.
    curve(*reload, "Body/Slide", ClipProperty::PositionZ, {{0.0f, 0.0f}, {1.05f, 0.0f}, {1.12f, -0.03f}, {1.2f, 0.0f}});

    return {neutral("Body"), fire, ready, reload, sprint("PistolSprinting", 20.0f, 0.08f)};
}

std::vector<std::shared_ptr<eng::AnimationClip>> grenadeClips()
{
    // Wind up behind the shoulder and hold there.
    auto pull = make("Pull", 0.5f, eng::WrapMode::ClampForever);
    curve(*pull, "Body", ClipProperty::PositionY, {{0.0f, 0.0f}, {0.5f, 0.05f}});
    curve(*pull, "Body", ClipProperty::PositionZ, {{0.0f, 0.0f}, {0.5f, -0.05f}});
    curve(*pull, "Body", ClipProperty::EulerX, {{0.0f, 0.0f}, {0.5f, -35.0f}});

    // The throw: forward and down out of view.
    auto fire = make("Fire", 0.45f, eng::WrapMode::ClampForever);
    // The first keys of these three curves repeat the last pose of Pull (height 0.05, depth -0.05,
    // pitch -35), so the throw starts without a jump. Change both clips together.
    curve(*fire, "Body", ClipProperty::PositionY, {{0.0f, 0.05f}, {0.15f, 0.03f}, {0.45f, -0.3f}});
    curve(*fire, "Body", ClipProperty::PositionZ, {{0.0f, -0.05f}, {0.15f, 0.15f}, {0.45f, 0.1f}});
    curve(*fire, "Body", ClipProperty::EulerX, {{0.0f, -35.0f}, {0.15f, 30.0f}, {0.45f, 60.0f}});

    auto ready = make("Ready", 0.5f);
    curve(*ready, "Body", ClipProperty::PositionY, {{0.0f, -0.2f}, {0.5f, 0.0f}});
    // The throw holds its last depth of 0.1, so this flat curve is needed to bring the depth back
    // to zero.
    curve(*ready, "Body", ClipProperty::PositionZ, {{0.0f, 0.0f}, {0.5f, 0.0f}});
    curve(*ready, "Body", ClipProperty::EulerX, {{0.0f, 20.0f}, {0.5f, 0.0f}});

    return {neutral("Body"), pull, fire, ready, sprint("RifleSprinting", 20.0f, 0.08f)};
}

// Swings to the given angles and back to zero, so the nod leaves no lasting tilt. The peak comes
// at 40% of the length: the 0.4 s CameraSwitch is furthest over at 0.16 s.
std::shared_ptr<eng::AnimationClip> cameraNod(const char* name, float length, float pitch, float roll, float yaw = 0.0f)
{
    auto c = make(name, length);
    const float mid = length * 0.4f;
    curve(*c, "", ClipProperty::EulerX, {{0.0f, 0.0f}, {mid, pitch}, {length, 0.0f}});
    curve(*c, "", ClipProperty::EulerZ, {{0.0f, 0.0f}, {mid, roll}, {length, 0.0f}});
    // Without a yaw the clip has no EulerY curve at all, rather than one that pins the angle to
    // zero.
    if (yaw != 0.0f) curve(*c, "", ClipProperty::EulerY, {{0.0f, 0.0f}, {mid, yaw}, {length, 0.0f}});
    return c;
}

std::vector<std::shared_ptr<eng::AnimationClip>> cameraClips()
{
    return {cameraNod("CameraSwitch", 0.4f, 1.5f, 0.0f),
            cameraNod("CameraReloadMP5", 1.2f, 2.5f, -1.5f),
            cameraNod("CameraReloadAK47", 1.4f, 3.0f, -2.5f),
            cameraNod("CameraReloadPistol", 1.0f, 2.0f, 1.5f),
            cameraNod("CameraReloadSingle", 0.5f, 1.0f, 1.0f),
            cameraNod("CameraMeleeSwingLeft", 0.5f, 1.0f, 2.0f, -4.0f),
            cameraNod("CameraMeleeSwingRight", 0.5f, 1.0f, -2.0f, 4.0f),
            cameraNod("Reload", 1.2f, 2.5f, -1.5f)};
}

// These words are the folder part of a clip's path, so scene content that names a clip depends on
// them.
const char* kindName(WeaponClips::Kind kind)
{
    switch (kind) {
    case WeaponClips::Kind::Rifle: return "rifle";
    case WeaponClips::Kind::Pistol: return "pistol";
    case WeaponClips::Kind::Grenade: return "grenade";
    case WeaponClips::Kind::Camera: return "camera";
    }
    // Reached just by a value outside the enum, since the four kinds return above.
    return "rifle";
}

// registerAll() walks this list, so a new kind has to be added here as well as in build() and
// kindName().
constexpr WeaponClips::Kind kAllKinds[] = {WeaponClips::Kind::Rifle, WeaponClips::Kind::Pistol,
                                           WeaponClips::Kind::Grenade, WeaponClips::Kind::Camera};

} // namespace

std::vector<std::shared_ptr<eng::AnimationClip>> WeaponClips::build(Kind kind)
{
    switch (kind) {
    case Kind::Rifle: return rifleClips();
    case Kind::Pistol: return pistolClips();
    case Kind::Grenade: return grenadeClips();
    case Kind::Camera: return cameraClips();
    }
    return {};
}

// Builds the clips and drops them again once their names are read. That costs a full build per
// call but leaves no second list to keep in step.
std::vector<std::string> WeaponClips::names(Kind kind)
{
    std::vector<std::string> out;
    for (const auto& c : build(kind)) out.push_back(c->name());
    return out;
}

std::string WeaponClips::path(Kind kind, const std::string& clipName)
{
    return std::string("weapons/anim/") + kindName(kind) + "/" + clipName;
}

std::vector<std::string> WeaponClips::paths(Kind kind)
{
    std::vector<std::string> out;
    for (const std::string& n : names(kind)) out.push_back(path(kind, n));
    return out;
}

// The kind in the path keeps equal names apart: rifle, pistol and grenade all have a "Fire", and
// the "RifleSprinting" of the grenade turns 20 degrees where the rifle's turns 32.
void WeaponClips::registerAll(eng::AnimationLibrary& library)
{
    for (Kind kind : kAllKinds)
        for (auto& clip : build(kind)) library.addClip(path(kind, clip->name()), clip);
}
