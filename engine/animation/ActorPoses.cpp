#include "engine/animation/ActorPoses.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/animation/PoseMixer.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace eng {

namespace {

// Rotation offsets in degrees (x pitch: positive swings a hanging limb
// backwards and bows the spine forward; z roll: positive moves a hanging
// limb to the right) and a hips offset in metres, all from the rest pose.
struct Offsets {
    Vec3 rot[kBoneCount]{};
    Vec3 hips{0, 0, 0};
    Vec3& operator[](Bone b) { return rot[size_t(b)]; }
};

float wave(float time, float period, float phase = 0.0f)
{
    return std::sin(2.0f * kPi * time / period + phase);
}

void idle(float t, float, Offsets& o)
{
    float breath = wave(t, 4.0f);
    o[Bone::Spine].x = 1.5f * breath;
    o[Bone::Head].x = -1.0f * breath;
    o[Bone::Head].y = 4.0f * wave(t, 7.0f);
    o[Bone::ArmL].z = -4.0f - breath;
    o[Bone::ArmR].z = 4.0f + breath;
    o.hips = Vec3(0.01f * wave(t, 6.0f), 0.005f * breath, 0);
}

void stand(float t, float, Offsets& o)
{
    float breath = wave(t, 4.0f);
    o[Bone::Spine].x = 1.0f * breath;
    o[Bone::ArmL].z = -2.0f;
    o[Bone::ArmR].z = 2.0f;
    o.hips.y = 0.004f * breath;
}

void stride(float t, Offsets& o, float period, float legs, float arms, float lean, float bob)
{
    float s = wave(t, period);
    o[Bone::LegL].x = legs * s;
    o[Bone::LegR].x = -legs * s;
    o[Bone::ArmL].x = -arms * s;  // arms swing against the legs
    o[Bone::ArmR].x = arms * s;
    o[Bone::ArmL].z = -5.0f;
    o[Bone::ArmR].z = 5.0f;
    o[Bone::Spine].x = lean;
    o[Bone::Spine].y = 4.0f * s;
    o[Bone::Head].x = -lean * 0.5f;
    o[Bone::Head].y = -3.0f * s;
    o.hips.y = -bob * std::fabs(s);  // lowest at full stride
}

void walk(float t, float, Offsets& o) { stride(t, o, 1.1f, 22.0f, 18.0f, 3.0f, 0.03f); }
void run(float t, float, Offsets& o) { stride(t, o, 0.65f, 42.0f, 35.0f, 12.0f, 0.06f); }

void dying(float t, float hipsHeight, Offsets& o)
{
    float u = Clamp01(t / 0.9f);
    float e = u * u;  // falls faster as it goes, like a body under gravity
    o[Bone::Hips].x = -88.0f * e;
    o.hips.y = -std::max(0.0f, hipsHeight - 0.12f) * e;
    o[Bone::Spine].x = -5.0f * e;
    o[Bone::Head].x = -15.0f * e;
    o[Bone::ArmL] = Vec3(-20.0f, 0, -50.0f) * e;
    o[Bone::ArmR] = Vec3(-10.0f, 0, 55.0f) * e;
    o[Bone::LegL].x = -10.0f * e;
    o[Bone::LegR].x = 6.0f * e;
}

void talk(float t, float, Offsets& o)
{
    o[Bone::Head].x = 4.0f * wave(t, 0.8f);
    o[Bone::Head].y = 6.0f * wave(t, 3.1f);
    o[Bone::Spine].y = 3.0f * wave(t, 3.1f, 0.5f);
    o[Bone::ArmR] = Vec3(-35.0f + 12.0f * wave(t, 1.6f), 0, 10.0f);
    o[Bone::ArmL] = Vec3(-10.0f + 6.0f * wave(t, 2.3f, 1.0f), 0, -6.0f);
}

void terrified(float t, float hipsHeight, Offsets& o)
{
    float shake = wave(t, 0.11f);
    o.hips.y = -0.55f * hipsHeight;
    o[Bone::LegL].x = -75.0f;
    o[Bone::LegR].x = -70.0f;
    o[Bone::Spine] = Vec3(35.0f, 0, 1.2f * shake);
    o[Bone::Head] = Vec3(25.0f, 1.5f * wave(t, 0.137f), 0);
    o[Bone::ArmL] = Vec3(-140.0f, 0, 15.0f);
    o[Bone::ArmR] = Vec3(-140.0f, 0, -15.0f);
}

struct PoseEntry {
    const char* name;
    void (*fn)(float, float, Offsets&);
};
const PoseEntry kPoses[] = {
    {"idle", idle}, {"walk", walk}, {"run", run}, {"dying", dying},
    {"stand", stand}, {"talk", talk}, {"terrified", terrified},
};

} // namespace

bool ActorPoses::isKnown(std::string_view pose)
{
    for (const auto& p : kPoses)
        if (pose == p.name) return true;
    return false;
}

std::string ActorPoses::knownNames()
{
    std::string s;
    for (const auto& p : kPoses) s += (s.empty() ? "" : ", ") + std::string(p.name);
    return s;
}

namespace {

const PoseEntry* findPose(std::string_view pose)
{
    for (const auto& p : kPoses)
        if (pose == p.name) return &p;
    return nullptr;
}

// Euler(e) with only the axes that turn multiplied in: most bones of a pose
// turn about one or two axes, and each factor costs a sine and a cosine.
Quat offsetRotation(const Vec3& e)
{
    Quat q(1, 0, 0, 0);
    bool any = false;
    auto turn = [&](float degrees, const Vec3& axis) {
        if (degrees == 0.0f) return;
        q = any ? q * AngleAxis(degrees, axis) : AngleAxis(degrees, axis);
        any = true;
    };
    turn(e.y, Axes::Up);
    turn(e.x, Axes::Right);
    turn(e.z, Axes::Forward);
    return q;
}

// The offsets of `pose` at `time`; false for an unknown pose.
bool offsetsOf(std::string_view pose, float time, const HumanoidRig& rig, const PoseMixer& mixer, Offsets& o)
{
    const PoseEntry* entry = findPose(pose);
    if (!entry) return false;
    const int hips = rig.binding(Bone::Hips);
    entry->fn(time, hips >= 0 ? mixer.restPosition(hips).y : 0.0f, o);
    return true;
}

Quat boneRotation(const Offsets& o, int bone, const Quat& rest)
{
    const Vec3& e = o.rot[bone];
    return e == Vec3(0.0f) ? rest : rest * offsetRotation(e);
}

} // namespace

void ActorPoses::evaluate(std::string_view pose, float time, const HumanoidRig& rig, PoseMixer& mixer, float weight)
{
    Offsets o;
    if (!offsetsOf(pose, time, rig, mixer, o)) return;
    for (int b = 0; b < kBoneCount; ++b) {
        const int binding = rig.binding(Bone(b));
        if (binding < 0) continue;
        mixer.addRotation(binding, boneRotation(o, b, mixer.restRotation(binding)), weight);
    }
    if (const int hips = rig.binding(Bone::Hips); hips >= 0) {
        Vec3 p = mixer.restPosition(hips) + o.hips;
        for (int a = 0; a < 3; ++a) mixer.addPosition(hips, a, p[a], weight);
    }
}

void ActorPoses::apply(std::string_view pose, float time, const HumanoidRig& rig, const PoseMixer& mixer)
{
    Offsets o;
    if (!offsetsOf(pose, time, rig, mixer, o)) return;
    for (int b = 0; b < kBoneCount; ++b) {
        const int binding = rig.binding(Bone(b));
        Transform* t = mixer.transform(binding);
        if (!t) continue;
        const Quat& rest = mixer.restRotation(binding);
        Quat q = boneRotation(o, b, rest);
        // The mixer keeps every rotation on its rest pose's side.
        if (glm::dot(q, rest) < 0.0f) q = -q;
        // The transform keeps its rotation normalised; compare in that form.
        if (glm::normalize(q) != t->localRotation()) t->setLocalRotation(q);
    }
    if (const int hips = rig.binding(Bone::Hips); hips >= 0)
        if (Transform* t = mixer.transform(hips)) {
            const Vec3 p = mixer.restPosition(hips) + o.hips;
            if (p != t->localPosition()) t->setLocalPosition(p);
        }
}

} // namespace eng
