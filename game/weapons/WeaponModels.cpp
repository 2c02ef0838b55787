/*
 * Builds the player's first-person weapons in code: the meshes and materials they are drawn with,
 * the weapon objects under the holder, and the shell, grenade, pick-up and ammo readout templates
 * beside them. registerAssets comes first, since the objects refer to meshes, materials and clips
 * only by path string. build then creates each weapon as a small node tree with a WeaponBehavior
 * on it, and puts the weapons into the inventory in a fixed order that serves as their numbering.
 * Geometry and objects share measurements: the muzzle point, magazine top and scope rail found in
 * the mesh functions are the points where buildRifle hangs attachments and effects.
 */
#include "game/weapons/WeaponModels.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/MathUtil.h"
#include "game/kit/AmmoText.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/GrenadeObject.h"
#include "game/kit/ObjectPool.h"
#include "game/kit/ShellEjection.h"
#include "game/kit/WeaponPickup.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/RifleCatalogue.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponClips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using eng::Color;
using eng::Vec3;

// Everything but "Ignore Raycast" (layer 2), which holds non-shootable volumes.
constexpr eng::LayerMask kBulletMask{~(1u << 2)};
// The layer whose bit is cleared in kBulletMask, so the two must change together. Spent shells are
// put on it below, which keeps bullets from hitting them.
constexpr int kIgnoreRaycastLayer = 2;

// The model sits low and to the right of the eye, at about half size.
const Vec3 kMeshOffset{0.13f, -0.105f, 0.44f};
// Rifle meshes are modelled larger than they are shown: a 0.62 barrel appears 0.341 long. The
// dropped pick-ups use the same factor, so a rifle keeps its size when it leaves the hands.
constexpr float kMeshScale = 0.55f;
// Canted a little, so the eye sees the magazine and grip under the receiver.
constexpr float kMeshCant = -20.0f;

const Color kSteel{0.4f, 0.4f, 0.41f, 1.0f};
const Color kBlack{0.08f, 0.08f, 0.09f, 1.0f};
const Color kDarkGrey{0.18f, 0.18f, 0.19f, 1.0f};
const Color kGunmetal{0.3f, 0.32f, 0.36f, 1.0f};
const Color kOlive{0.3f, 0.34f, 0.19f, 1.0f};
const Color kTan{0.62f, 0.52f, 0.35f, 1.0f};
const Color kBrass{0.85f, 0.65f, 0.25f, 1.0f};

const char* kMetalMaterial = "materials/weapons/metal";
const char* kFlashMaterial = "materials/weapons/flash";
const char* kBrassMaterial = "materials/weapons/brass";

// How each rifle looks: the silhouette differs by barrel, stock and bipod,
// the colour by its paint.
struct RifleLook {
    // Goes into the rifle's paint material, not into the mesh; the stock mesh itself is built
    // white.
    Color paint;
    // Besides the barrel itself, this sets where the muzzle attachments, flash and shot origin
    // sit, and it enters the size given to the pick-up's body.
    float barrelLength;
    float barrelRadius;
    enum Stock { Solid, Skeleton, Thumbhole } stock;
    // Sets both the length of the forend and the position of the bipod, which hangs at
    // kBarrelStart plus this length.
    float handguardLength;
    bool bipod;
    bool cheekRest;
};

// Row n - 1 belongs to rifle n, so the order has to follow the catalogue. Too many rows fail to
// compile, but a missing row would be zero-filled without an error and give a rifle with no barrel
// length and black, transparent paint.
const std::array<RifleLook, RifleCatalogue::kRifleCount> kLooks = {{
    {{0.46f, 0.28f, 0.15f, 1.0f}, 0.62f, 0.011f, RifleLook::Thumbhole, 0.30f, false, false},  // DRAGUNOV
    {{0.50f, 0.33f, 0.18f, 1.0f}, 0.55f, 0.012f, RifleLook::Solid, 0.44f, false, false},      // M1-GARAND
    {{0.34f, 0.37f, 0.24f, 1.0f}, 0.50f, 0.021f, RifleLook::Solid, 0.26f, true, true},        // XM-109
    {{0.68f, 0.58f, 0.40f, 1.0f}, 0.70f, 0.017f, RifleLook::Skeleton, 0.34f, true, true},     // BARRETT
    {{0.20f, 0.27f, 0.20f, 1.0f}, 0.66f, 0.015f, RifleLook::Skeleton, 0.30f, true, false},    // AW-50
    {{0.30f, 0.42f, 0.27f, 1.0f}, 0.74f, 0.014f, RifleLook::Thumbhole, 0.36f, true, true},    // L96-AWP
}};

// Barrel, forend, bipod and muzzle point are all measured from here. For the first rifle the
// muzzle lies at 0.26 + 0.62 = 0.88.
constexpr float kBarrelStart = 0.26f;  // where the barrel leaves the receiver

// Gives paths such as "mesh:weapons/rifle1/metal". Registration and the objects both go through
// this function, so the two sides can't drift apart; n counts from 1.
std::string rifleMesh(int n, const char* part) { return "mesh:weapons/rifle" + std::to_string(n) + "/" + part; }
std::string attachmentMesh(const char* kind, int grade) { return std::string("mesh:weapons/") + kind + std::to_string(grade); }

// Cylinders and cones stand along Y when built; a quarter turn about X lays them along Z, the
// direction of the barrel, with a cone's tip pointing forward.
eng::Quat alongZ() { return eng::Euler(90.0f, 0.0f, 0.0f); }

// --- Meshes ------------------------------------------------------------------

eng::Mesh rifleMetal(const RifleLook& look)
{
    eng::MeshBuilder b;
    // A round action on a flat base, with the ejection port on the right.
    b.cylinder({0, 0.008f, 0.06f}, 0.024f, 0.38f, kSteel, alongZ());      // action
    b.box({0, -0.012f, 0.06f}, {0.044f, 0.03f, 0.38f}, kSteel);           // base
    b.box({0.022f, 0.014f, 0.02f}, {0.006f, 0.016f, 0.07f}, kBlack);      // ejection port
    b.cylinder({0, 0.008f, -0.135f}, 0.02f, 0.02f, kDarkGrey, alongZ());  // bolt shroud
    b.box({0, 0.038f, 0.05f}, {0.026f, 0.012f, 0.32f}, kBlack);           // scope rail
    b.box({0, -0.05f, -0.02f}, {0.012f, 0.025f, 0.07f}, kBlack);          // trigger guard
    // A cylinder is placed by its centre, hence the half length: the first rifle's barrel is
    // centred at 0.57 and runs from 0.26 to 0.88. The height 0.004 is repeated in buildRifle for
    // the muzzle attachments and effects, so moving the barrel means changing it there too.
    b.cylinder({0, 0.004f, kBarrelStart + look.barrelLength * 0.5f}, look.barrelRadius, look.barrelLength, kSteel,
               alongZ());
    if (look.bipod) {
        // The bipod is clamped at the front of the forend. For the third rifle that is 0.26 + 0.26
        // = 0.52, with the barrel running on to 0.76. The two legs mirror each other through the
        // sign of x and of the 12 degree splay.
        const float z = kBarrelStart + look.handguardLength;
        b.box({0, -0.02f, z}, {0.05f, 0.018f, 0.03f}, kBlack);
        b.cylinder({0.03f, -0.11f, z + 0.04f}, 0.006f, 0.19f, kBlack, eng::Euler(-20.0f, 0.0f, 12.0f));
        b.cylinder({-0.03f, -0.11f, z + 0.04f}, 0.006f, 0.19f, kBlack, eng::Euler(-20.0f, 0.0f, -12.0f));
    }
    return b.build();
}

eng::Mesh rifleStock(const RifleLook& look, const Color& paint)
{
    eng::MeshBuilder b;
    // The 0.04 shift pulls the forend back under the receiver, whose front face is at 0.25. With a
    // length of 0.30 it spans 0.22 to 0.52, so no gap opens between the two.
    b.box({0, -0.012f, kBarrelStart + look.handguardLength * 0.5f - 0.04f}, {0.058f, 0.052f, look.handguardLength},
          paint);  // forend
    b.box({0, -0.034f, 0.04f}, {0.054f, 0.026f, 0.42f}, paint);  // bedding under the action, forend to wrist
    // The bedding above ends at z = -0.17, and each butt has to reach at least that far forward to
    // look joined: the solid one starts at -0.16, the skeleton's top bar at -0.15, and the
    // thumbhole's front piece at -0.165.
    switch (look.stock) {
    case RifleLook::Solid:
        b.box({0, -0.035f, -0.34f}, {0.046f, 0.11f, 0.36f}, paint);
        b.box({0, -0.045f, -0.53f}, {0.05f, 0.14f, 0.03f}, kBlack);  // butt pad
        break;
    case RifleLook::Skeleton:
        b.box({0, 0.0f, -0.33f}, {0.04f, 0.03f, 0.36f}, paint);     // top bar
        b.box({0, -0.085f, -0.38f}, {0.04f, 0.025f, 0.27f}, paint); // bottom bar
        b.box({0, -0.045f, -0.52f}, {0.044f, 0.13f, 0.03f}, kBlack);
        break;
    case RifleLook::Thumbhole:
        b.box({0, 0.0f, -0.36f}, {0.046f, 0.035f, 0.34f}, paint);
        b.box({0, -0.075f, -0.42f}, {0.046f, 0.06f, 0.22f}, paint);
        b.box({0, -0.05f, -0.19f}, {0.046f, 0.06f, 0.05f}, paint);   // closes the thumb hole in front
        b.box({0, -0.04f, -0.54f}, {0.05f, 0.135f, 0.03f}, kBlack);
        break;
    }
    if (look.cheekRest) b.box({0, 0.03f, -0.38f}, {0.04f, 0.022f, 0.14f}, {0.7f, 0.7f, 0.7f, 1.0f});
    return b.build();
}

eng::Mesh boltHandle()
{
    eng::MeshBuilder b;
    b.cylinder({0.03f, 0.0f, 0.0f}, 0.005f, 0.06f, kSteel, eng::Euler(0.0f, 0.0f, 90.0f));
    b.sphere({0.062f, 0.0f, 0.0f}, 0.012f, kBlack);
    return b.build();
}

// Four scopes, longer and wider with the grade: 2x, 4x, 6x, 8x.
eng::Mesh scope(int grade)
{
    // These four tables are indexed by grade without a range check, so grade must be 0 to 3. A
    // further grade needs an entry in each of them, whereas the magazine, muzzle and grip
    // functions send higher grades to their default case.
    static const float kLength[] = {0.18f, 0.25f, 0.31f, 0.38f};
    static const float kTube[] = {0.016f, 0.019f, 0.021f, 0.023f};
    static const float kBell[] = {0.019f, 0.026f, 0.031f, 0.036f};
    static const Color kBody[] = {kBlack, kGunmetal, kOlive, kTan};
    const float len = kLength[grade];
    eng::MeshBuilder b;
    b.cylinder({0, 0.045f, 0.0f}, kTube[grade], len, kBody[grade], alongZ());
    // The bell and the eye cup stand a little past the tube's ends, so no faces meet.
    b.cylinder({0, 0.045f, len * 0.5f - 0.025f}, kBell[grade], 0.06f, kBody[grade], alongZ());  // objective
    b.cylinder({0, 0.045f, -len * 0.5f + 0.015f}, kTube[grade] * 1.25f, 0.04f, kBlack, alongZ()); // eye cup
    // The disc is set so that it overlaps the eye cup by 0.0005 and stands out by 0.0015. At grade
    // 0 the cup ends at z = -0.095 and the lens spans -0.0965 to -0.0945; flush faces would fight
    // for the same depth and flicker.
    b.cylinder({0, 0.045f, -len * 0.5f - 0.0055f}, kTube[grade] * 0.9f, 0.002f, {0.25f, 0.4f, 0.5f, 1.0f},
               alongZ());  // lens
    // The rings reach down to y = 0.003. buildRifle mounts the scope at y = 0.03, so their feet
    // end at 0.033, just inside the rail, which spans 0.032 to 0.044. Changing either height makes
    // the scope float or sink.
    for (float z : {-len * 0.25f, len * 0.2f}) b.box({0, 0.018f, z}, {0.03f, 0.03f, 0.02f}, kBlack);  // rings
    if (grade >= 2) {
        // Centred 0.008 beyond the tube's surface with a half height of 0.009, so the turret sinks
        // 0.001 into the tube at whatever radius the grade has. The red cap of grade 3 overlaps
        // the turret's top by 0.002 in the same way.
        b.cylinder({0, 0.045f + kTube[grade] + 0.008f, 0.0f}, 0.009f, 0.018f, kBlack);            // turret
        b.cylinder({kTube[grade] + 0.008f, 0.045f, 0.0f}, 0.009f, 0.018f, kBlack, eng::Euler(0, 0, 90));
    }
    if (grade == 3) {
        b.cylinder({0, 0.045f, len * 0.5f + 0.04f}, kBell[grade], 0.06f, kBlack, alongZ());        // sunshade
        b.cylinder({0, 0.045f + kTube[grade] + 0.018f, 0.0f}, 0.01f, 0.006f, {0.75f, 0.1f, 0.08f, 1.0f});
    }
    return b.build();
}

// Four magazines, taller with the grade; the last one is a drum.
eng::Mesh magazine(int grade)
{
    eng::MeshBuilder b;
    // The top of each magazine is at y = 0, whatever its height, so a single mounting point in
    // buildRifle fits all grades and a taller one only grows downwards. At grade 0, for instance,
    // the box is centred at -0.03 and is 0.06 high.
    switch (grade) {
    case 0:  // 5 rounds: a short black box
        b.box({0, -0.03f, 0}, {0.034f, 0.06f, 0.07f}, kBlack);
        break;
    case 1:  // 10 rounds: longer, grey steel with a bright floor plate
        b.box({0, -0.05f, 0}, {0.034f, 0.1f, 0.074f}, kGunmetal);
        b.box({0, -0.102f, 0}, {0.038f, 0.01f, 0.08f}, kSteel);
        break;
    case 2:  // 20 rounds: a curved tan polymer box
        b.box({0, -0.05f, 0}, {0.034f, 0.1f, 0.078f}, kTan);
        b.box({0, -0.13f, 0.018f}, {0.034f, 0.08f, 0.078f}, kTan, eng::Euler(-14.0f, 0.0f, 0.0f));
        // The ribs are 0.002 wider and deeper than the box, so they stand 0.001 proud on each side
        // instead of sharing its faces.
        for (int i = 0; i < 3; ++i) b.box({0, -0.03f - 0.03f * float(i), 0}, {0.036f, 0.006f, 0.08f}, kDarkGrey);
        break;
    default:  // 30 rounds: an olive drum
        b.box({0, -0.035f, 0}, {0.034f, 0.07f, 0.07f}, kBlack);
        // A quarter turn about Z lays the drum across the rifle. The key shares its axis and is
        // 0.056 long against 0.05, so 0.003 of it shows on either side.
        b.cylinder({0, -0.1f, 0}, 0.065f, 0.05f, kOlive, eng::Euler(0, 0, 90));
        b.cylinder({0, -0.1f, 0}, 0.022f, 0.056f, kSteel, eng::Euler(0, 0, 90));  // winding key
        break;
    }
    return b.build();
}

// Muzzle devices: bare crown, suppressor, AR compensator, sniper muzzle brake.
eng::Mesh muzzleDevice(int grade)
{
    eng::MeshBuilder b;
    // The rear face of each device lies at z = 0, the barrel's end: the suppressor is centred at
    // 0.1 and is 0.2 long. A new device must keep this, or it will leave a gap or swallow part of
    // the barrel.
    switch (grade) {
    case 0: b.cylinder({0, 0, 0.006f}, 0.016f, 0.012f, kSteel, alongZ()); break;
    case 1: b.cylinder({0, 0, 0.1f}, 0.026f, 0.2f, kBlack, alongZ()); break;
    case 2:
        b.cylinder({0, 0, 0.03f}, 0.02f, 0.06f, kDarkGrey, alongZ());
        for (float z : {0.015f, 0.035f}) {
            b.box({0.021f, 0, z}, {0.006f, 0.012f, 0.01f}, kBlack);
            b.box({-0.021f, 0, z}, {0.006f, 0.012f, 0.01f}, kBlack);
        }
        break;
    default:
        b.box({0, 0, 0.045f}, {0.072f, 0.04f, 0.09f}, kDarkGrey);
        // The slots are 0.004 wider than the brake but lower than it (0.026 against 0.04), so they
        // show as dark ports on the two sides and stay hidden inside at the top and bottom.
        for (float z : {0.02f, 0.045f, 0.07f}) b.box({0, 0, z}, {0.076f, 0.026f, 0.01f}, kBlack);
        break;
    }
    return b.build();
}

// Grips: plain, grooved, leather wrapped, dotted aluminium.
eng::Mesh grip(int grade, const Color& paint)
{
    eng::MeshBuilder b;
    // The trim of the higher grades turns its offsets by this rotation as well as its boxes, so a
    // row of grooves or dots runs parallel to the tilted grip. Turning the boxes alone would leave
    // the row vertical.
    const eng::Quat slant = eng::Euler(-15.0f, 0.0f, 0.0f);
    switch (grade) {
    case 0: b.box({0, -0.05f, 0}, {0.032f, 0.1f, 0.042f}, paint, slant); break;
    case 1:
        b.box({0, -0.05f, 0}, {0.032f, 0.1f, 0.042f}, kDarkGrey, slant);
        for (int i = 0; i < 4; ++i)
            b.box(slant * Vec3(0, -0.015f - 0.022f * float(i), 0.022f), {0.034f, 0.008f, 0.006f}, kBlack, slant);
        break;
    case 2:
        b.box({0, -0.05f, 0}, {0.034f, 0.1f, 0.044f}, {0.42f, 0.24f, 0.12f, 1.0f}, slant);
        for (int i = 0; i < 3; ++i)
            b.box(slant * Vec3(0, -0.02f - 0.03f * float(i), 0), {0.037f, 0.006f, 0.047f}, {0.28f, 0.15f, 0.07f, 1.0f},
                  slant);
        break;
    default:
        b.box({0, -0.05f, 0}, {0.032f, 0.1f, 0.042f}, {0.72f, 0.74f, 0.77f, 1.0f}, slant);
        // The dots are centred 0.001 outside the grip's sides, which are at x = 0.016 either way,
        // so about half of each sphere stands out.
        for (int i = 0; i < 4; ++i)
            for (float x : {-0.017f, 0.017f}) b.sphere(slant * Vec3(x, -0.015f - 0.022f * float(i), 0), 0.004f, kBlack, 6);
        break;
    }
    return b.build();
}

eng::Mesh flashStar()
{
    // Tongues of flame from the muzzle: a long one forward, a ring of short
    // ones thrown out to the sides, a hot core. Pointed cones read as flame
    // from the side and as a star from behind.
    const Color hot{1.0f, 0.95f, 0.7f, 1.0f};
    const Color orange{1.0f, 0.62f, 0.18f, 1.0f};
    eng::MeshBuilder b;
    // Only the direction of `along` counts, since it is normalized and the length is passed
    // separately. The cone is turned from Y to Z first, then from Z to d, so the order of the
    // product matters. Shifting it by half its length puts its base at the muzzle and its tip
    // outwards.
    auto tongue = [&](const Vec3& along, float radius, float length, const Color& c) {
        const Vec3 d = glm::normalize(along);
        b.add(eng::Mesh::cone(radius, length, 10), d * (length * 0.5f), eng::LookRotation(d) * alongZ(), Vec3(1.0f), c);
    };
    tongue({0, 0, 1}, 0.04f, 0.3f, hot);
    // Six tongues 60 degrees apart. Even ones point along (1, 0.8), about 51 degrees off the
    // barrel, and are 0.16 long; odd ones use 0.7, lean to about 41 degrees and are 0.11 long,
    // which breaks up the outline.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * float(i));
        const float out = i % 2 == 0 ? 1.0f : 0.7f;
        tongue({std::cos(a) * out, std::sin(a) * out, 0.8f}, 0.022f, i % 2 == 0 ? 0.16f : 0.11f, orange);
    }
    b.sphere({0, 0, 0.015f}, 0.03f, hot, 10);
    return b.build();
}

eng::Mesh pistolFrame()
{
    eng::MeshBuilder b;
    b.box({0, -0.008f, 0.03f}, {0.028f, 0.022f, 0.15f}, kDarkGrey);                    // frame
    b.box({0, -0.06f, -0.025f}, {0.028f, 0.1f, 0.04f}, kBlack, eng::Euler(-12, 0, 0)); // grip
    b.box({0, -0.03f, 0.02f}, {0.008f, 0.02f, 0.04f}, kBlack);                        // trigger guard
    return b.build();
}

eng::Mesh pistolSlide()
{
    eng::MeshBuilder b;
    b.box({0, 0.014f, 0.035f}, {0.03f, 0.026f, 0.17f}, kSteel);
    // The barrel tip ends at z = 0.131 and height 0.012. buildPistol gives addMuzzleEffects 0.13
    // and 0.012 as plain numbers, so they have to follow any change here.
    b.cylinder({0, 0.012f, 0.125f}, 0.006f, 0.012f, kBlack, alongZ());
    b.box({0, 0.03f, 0.11f}, {0.004f, 0.006f, 0.006f}, kBlack);  // front sight
    return b.build();
}

// Serves twice: as the model in the hand and as the thrown grenade's template in the pool, so the
// two look alike.
eng::Mesh grenadeBody()
{
    eng::MeshBuilder b;
    b.sphere({0, 0, 0}, 0.035f, {0.25f, 0.3f, 0.18f, 1.0f}, 12);
    b.cylinder({0, 0.04f, 0}, 0.012f, 0.015f, kDarkGrey);
    b.box({0.012f, 0.025f, 0}, {0.006f, 0.05f, 0.012f}, kSteel, eng::Euler(0, 0, -15));  // lever
    b.add(eng::Mesh::cylinder(0.008f, 0.003f, 10), Vec3(-0.014f, 0.05f, 0), eng::Euler(0, 0, 90), Vec3(1.0f), kSteel);
    return b.build();
}

// A rifle bullet as the kill camera follows it: a copper jacket with an ogive
// nose, pointing +Z, about twice life size so it reads from half a metre.
eng::Mesh bulletModel()
{
    const Color copper{0.78f, 0.45f, 0.25f, 1.0f};
    eng::MeshBuilder b;
    b.cylinder({0, 0, 0}, 0.008f, 0.04f, copper, alongZ());
    // The cone is centred at 0.035 and is 0.03 long, so its base meets the jacket's front end at
    // 0.02 with the same radius and its tip is at 0.05. The origin stays in the middle of the
    // jacket, not of the whole bullet.
    b.add(eng::Mesh::cone(0.008f, 0.03f, 16), Vec3(0, 0, 0.035f), alongZ(), Vec3(1.0f), copper);
    return b.build();
}

eng::Mesh shellCase()
{
    eng::MeshBuilder b;
    // build passes this length of 0.05 again when it gives the shells their bodies, so the two
    // belong together.
    b.cylinder({0, 0, 0}, 0.006f, 0.05f, kBrass, alongZ());
    return b.build();
}

void registerMeshes(eng::GraphicsAssets& assets)
{
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        const RifleLook& look = kLooks[size_t(n - 1)];
        assets.registerMesh(rifleMesh(n, "metal"), rifleMetal(look));
        // White leaves the colour to the paint material, so a rifle can be repainted without
        // rebuilding its mesh.
        assets.registerMesh(rifleMesh(n, "stock"), rifleStock(look, eng::Colors::White));
    }
    assets.registerMesh("mesh:weapons/bolt", boltHandle());
    for (int g = 0; g < RifleFitting::kGradeCount; ++g) {
        assets.registerMesh(attachmentMesh("scope", g), scope(g));
        assets.registerMesh(attachmentMesh("mag", g), magazine(g));
        assets.registerMesh(attachmentMesh("muzzle", g), muzzleDevice(g));
        // Only grade 0 uses the colour passed in, so the plain grip is the same grey on all the
        // rifles and does not take their paint.
        assets.registerMesh(attachmentMesh("grip", g), grip(g, {0.3f, 0.3f, 0.3f, 1.0f}));
    }
    assets.registerMesh("mesh:weapons/flash", flashStar());
    assets.registerMesh("mesh:weapons/pistol/frame", pistolFrame());
    assets.registerMesh("mesh:weapons/pistol/slide", pistolSlide());
    assets.registerMesh("mesh:weapons/grenade", grenadeBody());
    assets.registerMesh("mesh:weapons/shell", shellCase());
    assets.registerMesh(WeaponModels::kBulletMesh, bulletModel());
}

void registerMaterials(eng::GraphicsAssets& assets)
{
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        eng::Material paint;
        paint.color = kLooks[size_t(n - 1)].paint;
        paint.smoothness = 0.25f;
        assets.registerMaterial(WeaponModels::paintMaterial(n), paint);
    }
    // No colour is set here because the parts carry their own in the mesh. One material can
    // therefore serve receivers, scopes, drums and pistols alike.
    eng::Material metal;
    metal.smoothness = 0.6f;
    assets.registerMaterial(kMetalMaterial, metal);
    eng::Material brass;
    brass.smoothness = 0.8f;
    assets.registerMaterial(kBrassMaterial, brass);
    eng::Material flash;
    flash.tintColor = {1, 1, 1, 0};
    flash.unlit = true;
    flash.additive = true;  // light, not paint: white-hot at the core, warm at the tips
    flash.doubleSided = true;
    assets.registerMaterial(kFlashMaterial, flash);
}

// --- Objects -----------------------------------------------------------------

eng::GameObject& child(eng::Scene& scene, eng::GameObject& parent, const std::string& name, const Vec3& pos = Vec3(0.0f),
                       const eng::Quat& rot = eng::kIdentity)
{
    eng::GameObject& go = scene.createObject(name, &parent.transform());
    // The layer is copied once, at creation. A later change on the parent does not come through
    // this function again, which is why build sets the holder's layer before it creates any
    // weapon.
    go.setLayer(parent.layer());
    go.transform().setLocalPosition(pos);
    go.transform().setLocalRotation(rot);
    return go;
}

eng::MeshRenderer& model(eng::GameObject& go, const std::string& mesh, const std::string& material)
{
    go.addComponent<eng::MeshFilter>().setMeshPath(mesh);
    auto& r = go.addComponent<eng::MeshRenderer>();
    r.materials = {eng::AssetPath{material}};
    return r;
}

// With an empty list the player gets all clips of the kind except the sprint ones; with names
// given it gets just those. Each gun uses both forms, sprint clips on the weapon object and the
// rest on its mesh node, so the two can play at once. A name the kind does not provide is passed
// over silently.
eng::Animation& clipPlayer(eng::GameObject& go, WeaponClips::Kind kind, const std::vector<std::string>& only = {})
{
    auto& anim = go.addComponent<eng::Animation>();
    anim.playAutomatically = false;
    for (const std::string& name : WeaponClips::names(kind)) {
        const bool sprintClip = name == "RifleSprinting" || name == "PistolSprinting";
        const bool wanted = only.empty() ? !sprintClip : std::find(only.begin(), only.end(), name) != only.end();
        if (wanted) anim.clips.push_back({WeaponClips::path(kind, name)});
    }
    return anim;
}

// Built into a live scene, a clip player has woken before its clips were
// listed; once its model is complete it takes them.
void loadClipsOfLivePlayers(eng::GameObject& root)
{
    // The clips are fetched by path, so registerAssets must have run before. Players that are not
    // awake are left alone, and the check for zero states keeps a clip from being added twice.
    // Without an animation system there is nothing to load.
    auto* system = root.engine().system<eng::AnimationSystem>();
    if (!system) return;
    for (eng::Animation* anim : root.getComponentsInChildren<eng::Animation>(true))
        if (anim->isAwake() && anim->stateCount() == 0)
            for (const eng::AssetPath& p : anim->clips) anim->addClip(system->library().clip(p));
}

// Both emitters share one look and differ only in rate: 4 for the muzzle, 1 for the barrel. The
// end colour has zero alpha, so a puff fades out as it grows from 0.04 to 0.35.
eng::ParticleEmitter& smokeEmitter(eng::Scene& scene, eng::GameObject& parent, const char* name, float rate)
{
    eng::GameObject& go = child(scene, parent, name);
    auto& p = go.addComponent<eng::ParticleEmitter>();
    p.maxParticles = 48;
    p.lifetime = 1.4f;
    p.startSpeed = 0.25f;
    p.spreadAngle = 35.0f;
    p.startSize = 0.04f;
    p.endSize = 0.35f;
    p.startColor = {0.85f, 0.85f, 0.85f, 0.25f};
    p.endColor = {0.8f, 0.8f, 0.8f, 0.0f};
    p.gravity = -0.03f;  // drifts up
    p.drag = 1.2f;
    p.emitRate = rate;   // particles per shot; never emitted on its own
    return p;
}

void addSounds(eng::GameObject& holder)
{
    for (int i = 0; i < 3; ++i) {
        auto& s = holder.addComponent<eng::AudioSource>();
        s.playOnAwake = false;
        s.spatialBlend = 0.0f;
    }
}

} // namespace

std::string WeaponModels::paintMaterial(int rifleNumber)
{
    return "materials/weapons/rifle" + std::to_string(rifleNumber) + "_paint";
}

void WeaponModels::registerAssets(eng::Engine& engine)
{
    eng::GraphicsAssets& assets = eng::GraphicsAssets::of(engine);
    // The flash mesh stands for the whole set: if it is known, meshes and materials are taken as
    // registered and are not built again. The clips are outside this test because registerAll may
    // be repeated.
    if (!assets.hasMesh("mesh:weapons/flash")) {
        registerMeshes(assets);
        registerMaterials(assets);
    }
    if (auto* anim = engine.system<eng::AnimationSystem>()) WeaponClips::registerAll(anim->library());
}

void WeaponModels::addMuzzleEffects(eng::Scene& scene, eng::GameObject& body, WeaponBehavior& w, float muzzleZ,
                                    float muzzleY)
{
    // The effects hang on the body, so they follow the gun through its recoil and reload clips.
    // The flash sits 0.02 ahead of the muzzle, while the shot origin is exactly on it. Empty hands
    // and the grenade never come through here, so their WeaponBehavior gets none of these pointers
    // from this function.
    eng::GameObject& flash = child(scene, body, "MuzzleFlash", {0, muzzleY, muzzleZ + 0.02f});
    eng::MeshRenderer& flashRenderer = model(flash, "mesh:weapons/flash", kFlashMaterial);
    flashRenderer.castShadows = false;
    flashRenderer.receiveShadows = false;
    w.muzzleFlash = &flash.transform();
    w.shotOrigin = &child(scene, body, "ShotOrigin", {0, muzzleY, muzzleZ}).transform();

    eng::GameObject& lightObj = child(scene, body, "MuzzleLight", {0, muzzleY + 0.03f, muzzleZ + 0.05f});
    auto& light = lightObj.addComponent<eng::Light>();
    light.type = eng::LightType::Point;
    light.color = {1.0f, 0.78f, 0.45f, 1.0f};
    light.range = 7.0f;
    light.intensity = 0.0f;
    light.setEnabled(false);
    w.muzzleLightObj = &lightObj;

    w.muzzleSmokeParticles = &smokeEmitter(scene, body, "MuzzleSmoke", 4.0f);
    w.barrelSmokeParticles = &smokeEmitter(scene, body, "BarrelSmoke", 1.0f);
    w.muzzleSmokeOffset = {0.1f, -0.08f, 0.6f};
    w.barrelSmokeOffset = {0.1f, -0.07f, 0.5f};
    w.tracerOffset = {0.1f, -0.08f, 0.5f};
}

eng::GameObject& WeaponModels::buildEmptyHands(eng::Scene& scene, eng::GameObject& holder)
{
    eng::GameObject& go = child(scene, holder, "EmptyHands");
    // Being unarmed is a weapon entry like the others, only without a model, so the inventory has
    // something to select. weaponMesh is not set here, and code that handles the current weapon
    // must allow for that.
    auto& w = go.addComponent<WeaponBehavior>();
    w.unarmed = true;
    w.droppable = false;
    w.addsToTotalWeaps = false;
    w.canZoom = false;
    w.doWeaponRoll = false;
    w.showAimingCrosshair = false;
    return go;
}

eng::GameObject& WeaponModels::buildRifle(eng::Scene& scene, eng::GameObject& holder, int n, GunModelsClass& fitting)
{
    const RifleSpec& spec = RifleCatalogue::rifle(n);
    const RifleLook& look = kLooks[size_t(n - 1)];

    eng::GameObject& go = child(scene, holder, "Rifle" + std::to_string(n));
    auto& w = go.addComponent<WeaponBehavior>();
    clipPlayer(go, WeaponClips::Kind::Rifle, {"RifleSprinting"});
    // The nesting separates the motions: sprint clips move this pivot, while the fixed offset,
    // scale and cant are on the mesh node and the firing clips move the body below it. Clips find
    // their targets by name, so "SprintPivot", "Body" and "Bolt" can't be renamed here alone.
    eng::GameObject& pivot = child(scene, go, "SprintPivot");
    eng::GameObject& mesh = child(scene, pivot, "Mesh", kMeshOffset, eng::Euler(0.0f, 0.0f, kMeshCant));
    mesh.transform().setLocalScale(Vec3(kMeshScale));
    clipPlayer(mesh, WeaponClips::Kind::Rifle);
    eng::GameObject& body = child(scene, mesh, "Body");
    model(body, rifleMesh(n, "metal"), kMetalMaterial);
    model(child(scene, body, "Stock"), rifleMesh(n, "stock"), paintMaterial(n));
    model(child(scene, body, "Bolt", {0.026f, 0.018f, -0.05f}), "mesh:weapons/bolt", kMetalMaterial);

    // The four attachment sets; the rifle fitting shows one grade of each.
    fitting.Name = spec.name;
    const float muzzleZ = kBarrelStart + look.barrelLength;
    // Grades are added in rising order, so position g in each list is grade g. All of them are
    // built at once and only grade 0 starts active, which makes changing an attachment a matter of
    // switching objects on and off.
    for (int g = 0; g < RifleFitting::kGradeCount; ++g) {
        auto add = [&](const char* kind, const char* label, const Vec3& at, std::vector<eng::Ref<eng::GameObject>>& list) {
            eng::GameObject& a = child(scene, body, label + std::to_string(g), at);
            model(a, attachmentMesh(kind, g), kMetalMaterial);
            a.setActive(g == 0);
            list.emplace_back(&a);
        };
        add("scope", "Scope", {0, 0.03f, 0.05f}, fitting.Scopes);
        add("mag", "Mag", {0, -0.03f, 0.08f}, fitting.Meg);
        add("muzzle", "Muzzle", {0, 0.004f, muzzleZ}, fitting.suppressors);
        add("grip", "Grip", {0, -0.04f, -0.07f}, fitting.Grip);
    }
    addMuzzleEffects(scene, body, w, muzzleZ, 0.004f);
    // The quarter turn about Y points the node's forward axis to +X, out of the ejection port on
    // the right side.
    w.shellEjectPosition = &child(scene, body, "ShellEject", {0.03f, 0.02f, 0.02f}, eng::Euler(0, 90, 0)).transform();

    w.weaponMesh = &mesh;
    w.semiAuto = true;
    w.fireRate = spec.fireRate;
    w.readyTime = spec.readyTime;
    w.damage = spec.damage;
    w.force = spec.force;
    w.range = spec.range;
    w.shotSpread = spec.shotSpread;
    w.bulletMask = kBulletMask;
    // Five rounds go with the grade 0 magazine built above. The reload step is as large as the
    // magazine, so one reload fills it: with 2 rounds left and enough in reserve, 3 are taken.
    w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 5;
    // The reserve does not include the loaded rounds; fillMagazine moves rounds from ammo to
    // bulletsLeft. A new rifle can thus fire maxAmmo + 5 shots.
    w.ammo = w.maxAmmo = spec.maxAmmo;
    w.reloadTime = spec.reloadTime;
    w.kickUp = spec.kickUp;
    w.kickSide = spec.kickSide;
    w.useViewClimb = true;
    w.viewClimbUp = 1.0f;
    w.viewClimbSide = 0.5f;
    w.viewClimbRight = 0.0f;
    // Only a starting value. InitialReady sets 65 while the bolt is worked and then the field of
    // view of the installed scope, or its dialled zoom step.
    w.zoomFOV = 12.0f;
    w.weaponZoomXPosition = -0.11f;
    w.weaponZoomYPosition = 0.06f;
    w.tracerDist = 60.0f;
    w.tracerSwimDist = 8.0f;
    w.tracerDistTp = 60.0f;
    w.barrelSmokeShots = 1;
    w.spawnShell = true;
    w.shellRBPoolIndex = kShellPool;
    // The case leaves when the bolt is worked, before the rifle goes down.
    w.shellEjectDelay = 0.85f;
    w.shellForce = 0.6f;
    w.shadeWeapon = true;
    w.fireSnd = {spec.fireSound()};
    w.fireSndAR = {spec.suppressedSound()};
    w.fireSndCompnsastr = {spec.compensatorSound()};
    // InitialReady plays this sound and doubles as the re-chambering step, so for a rifle it is
    // the bolt being worked.
    w.readySnd = {"audio/bolt_cycle.ogg"};
    w.reloadSnd = {"audio/reload_mag.ogg"};
    w.reloadLastSnd = {"audio/reload_bullet.ogg"};
    w.noammoSnd = {"audio/empty_click.ogg"};
    return go;
}

eng::GameObject& WeaponModels::buildPistol(eng::Scene& scene, eng::GameObject& holder)
{
    eng::GameObject& go = child(scene, holder, "BackupPistol");
    auto& w = go.addComponent<WeaponBehavior>();
    clipPlayer(go, WeaponClips::Kind::Pistol, {"PistolSprinting"});
    eng::GameObject& pivot = child(scene, go, "SprintPivot");
    // No scale is set, unlike on the rifles: the pistol's parts are modelled at the size they are
    // shown.
    eng::GameObject& mesh = child(scene, pivot, "Mesh", {0.1f, -0.085f, 0.3f});
    clipPlayer(mesh, WeaponClips::Kind::Pistol);
    eng::GameObject& body = child(scene, mesh, "Body");
    model(body, "mesh:weapons/pistol/frame", kMetalMaterial);
    model(child(scene, body, "Slide"), "mesh:weapons/pistol/slide", kMetalMaterial);
    addMuzzleEffects(scene, body, w, 0.13f, 0.012f);
    w.shellEjectPosition = &child(scene, body, "ShellEject", {0.016f, 0.02f, 0.03f}, eng::Euler(0, 90, 0)).transform();

    w.weaponMesh = &mesh;
    // Makes Reload choose "CameraReloadPistol" for the camera. It goes with the "PistolSprinting"
    // clip listed on the weapon object above.
    w.PistolSprintAnim = true;
    // Works its slide in place after every shot instead of the rifle's bolt pause.
    w.megNo = 3;
    w.semiAuto = true;
    w.canZoom = false;
    w.fireRate = 0.3f;
    w.readyTime = 0.4f;
    w.damage = 40;
    w.force = 80;
    w.range = 150.0f;
    w.shotSpread = 0.012f;
    w.bulletMask = kBulletMask;
    // With megNo 3, CheckForReload itself starts the refill of a part-used magazine and releases
    // the fire lock, once the fire button is up and more than fireRate has passed since the last
    // shot.
    w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 8;
    w.ammo = w.maxAmmo = 40;
    w.reloadTime = 1.4f;
    w.kickUp = 5.0f;
    w.kickSide = 1.5f;
    w.tracerDist = 30.0f;
    w.barrelSmokeShots = 3;
    w.spawnShell = true;
    w.shellRBPoolIndex = kPistolShellPool;
    w.shellForce = 0.4f;
    w.fireSnd = w.fireSndAR = w.fireSndCompnsastr = {"audio/pistol_shot.ogg"};
    w.readySnd = {"audio/weapon_ready.ogg"};
    w.reloadSnd = {"audio/reload_mag.ogg"};
    w.reloadLastSnd = {"audio/reload_bullet.ogg"};
    w.noammoSnd = {"audio/empty_click.ogg"};
    return go;
}

eng::GameObject& WeaponModels::buildGrenade(eng::Scene& scene, eng::GameObject& holder)
{
    eng::GameObject& go = child(scene, holder, "HandGrenade");
    auto& w = go.addComponent<WeaponBehavior>();
    clipPlayer(go, WeaponClips::Kind::Grenade, {"RifleSprinting"});
    eng::GameObject& pivot = child(scene, go, "SprintPivot");
    eng::GameObject& mesh = child(scene, pivot, "Mesh", {0.14f, -0.12f, 0.38f});
    clipPlayer(mesh, WeaponClips::Kind::Grenade);
    model(child(scene, mesh, "Body"), "mesh:weapons/grenade", kMetalMaterial);

    w.weaponMesh = &mesh;
    w.fireOnRelease = true;
    // CheckForReload returns at once for the grenade, so it never starts a reload on its own.
    w.doReload = false;
    // Not hidden when the last one is gone, so the inventory can still switch away.
    w.nonReloadWeapon = true;
    w.semiAuto = false;  // the owed throw is retried until the fire lock allows it
    w.cycleSelect = false;
    w.droppable = false;
    w.addsToTotalWeaps = false;
    w.canZoom = false;
    w.useWeaponKick = false;
    w.useBarrelSmoke = false;
    w.useMuzzleSmoke = false;
    w.useTracers = false;
    w.ammo = w.maxAmmo = 3;
    w.bulletsLeft = w.bulletsPerClip = w.bulletsToReload = 1;
    w.projectilePoolIndex = kGrenadePool;
    w.projectileForce = 10.0f;
    w.pullProjectileForce = true;
    w.minimumProjForce = 5.0f;
    w.projRotUp = 0.02f;
    w.projRotSide = 0.02f;
    w.projSpawnForward = 0.6f;
    w.fuseTime = 3.0f;
    w.pullTime = 0.4f;
    w.releaseTime = 0.3f;
    w.maxHoldTime = 2.0f;
    w.fireRate = 1.0f;
    w.readyTime = 0.3f;
    w.fireSnd = {"audio/grenade_throw.ogg"};
    w.pullSnd = {"audio/grenade_pin.ogg"};
    w.noammoSnd = {"audio/empty_click.ogg"};
    return go;
}

WeaponHolderBuild WeaponModels::build(eng::Scene& scene, eng::GameObject& holder, eng::GameObject& player,
                                      eng::GameObject& camera)
{
    WeaponHolderBuild out;
    // The first-person models live on their own layer: the weapon camera draws
    // only them, over the world; the world camera (narrow while scoped) never does.
    holder.setLayer(kWeaponLayer);
    // Only the weapon layer's bit is cleared here, so the world camera keeps its other layers. The
    // weapon camera's mask is replaced outright. InitialReady switches that camera off when the
    // scope picture opens, which takes the gun out of view.
    if (auto* world = camera.getComponent<eng::Camera>()) world->cullingMask.bits &= ~(1u << kWeaponLayer);
    if (auto* fps = player.getComponent<FPSPlayer>(); fps && fps->ZoomCamera)
        fps->ZoomCamera->cullingMask.bits = 1u << kWeaponLayer;

    addSounds(holder);
    auto& inventory = holder.addComponent<PlayerWeapons>();
    out.weapons = &inventory;
    inventory.playerObj = &player;
    inventory.firstWeapon = kEmptyHands;
    inventory.backupWeapon = kBackupPistol;

    // A camera that already has an Animation keeps it with its own clips; adding a second player
    // would let two of them drive the same transform.
    if (!camera.getComponent<eng::Animation>()) clipPlayer(camera, WeaponClips::Kind::Camera);

    // Sized before the loop because buildRifle fills its entry through a reference. Entry n - 1
    // belongs to rifle n.
    out.GunModels.resize(RifleCatalogue::kRifleCount);
    // The position in weaponOrder is the weapon's number: empty hands 0, pistol 1, then the rifles
    // from 2, and the grenade last. kEmptyHands, kBackupPistol and RifleCatalogue::weaponIndex
    // have to agree with this order, so a weapon inserted in between shifts them.
    inventory.weaponOrder.emplace_back(&buildEmptyHands(scene, holder));
    inventory.weaponOrder.emplace_back(&buildPistol(scene, holder));
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n)
        inventory.weaponOrder.emplace_back(&buildRifle(scene, holder, n, out.GunModels[size_t(n - 1)]));
    eng::GameObject& grenade = buildGrenade(scene, holder);
    inventory.weaponOrder.emplace_back(&grenade);
    // The same object is in both lists, so the grenade has one WeaponBehavior and one ammo count
    // however it is reached.
    inventory.grenadeOrder.emplace_back(&grenade);
    loadClipsOfLivePlayers(holder);
    loadClipsOfLivePlayers(camera);
    // Only the current weapon is active; the inventory draws the first one.
    for (auto& w : inventory.weaponOrder) w->setActive(false);

    // The object pool: shells and thrown grenades.
    eng::GameObject& poolObj = scene.createObject("WeaponPool");
    out.pool = &poolObj;
    auto& pool = poolObj.addComponent<ObjectPool>();
    auto shellTemplate = [&](const char* name, float scale) -> eng::GameObject& {
        eng::GameObject& s = child(scene, poolObj, name);
        s.setLayer(kIgnoreRaycastLayer);
        s.transform().setLocalScale(Vec3(scale));
        model(s, "mesh:weapons/shell", kBrassMaterial).castShadows = false;
        s.addComponent<ShellEjection>();
        // The body gets the length after scaling: 0.05 for the rifle's case, 0.03 for the pistol's
        // at scale 0.6.
        addShellBody(s, 0.05f * scale);
        s.setActive(false);
        return s;
    };
    eng::GameObject& rifleShell = shellTemplate("RifleShell", 1.0f);
    eng::GameObject& grenadeTemplate = child(scene, poolObj, "Grenade");
    model(grenadeTemplate, "mesh:weapons/grenade", kMetalMaterial);
    grenadeTemplate.addComponent<GrenadeObject>();
    addGrenadeBody(grenadeTemplate);
    grenadeTemplate.setActive(false);
    eng::GameObject& pistolShell = shellTemplate("PistolShell", 0.6f);
    // Weapons name their pool by position in this list, so the order rifle shell, grenade, pistol
    // shell must match kShellPool, kGrenadePool and kPistolShellPool. The three pooled grenades
    // equal the most a player can carry in reserve.
    for (eng::GameObject* prefab : {&rifleShell, &grenadeTemplate, &pistolShell}) {
        PoolEntry e;
        e.prefab = prefab;
        e.count = prefab == &grenadeTemplate ? 3 : 6;
        pool.objRegistry.push_back(std::move(e));
    }

    // What a dropped rifle becomes: a pick-up that gives the rifle back.
    eng::GameObject& drops = scene.createObject("WeaponDrops");
    out.drops = &drops;
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        const int index = RifleCatalogue::weaponIndex(n);
        eng::GameObject& p = child(scene, drops, std::string("Pickup") + RifleCatalogue::rifle(n).name);
        p.transform().setLocalScale(Vec3(kMeshScale));
        model(child(scene, p, "Metal"), rifleMesh(n, "metal"), kMetalMaterial);
        model(child(scene, p, "Stock"), rifleMesh(n, "stock"), paintMaterial(n));
        auto& pickup = p.addComponent<WeaponPickup>();
        // Weapon and pick-up refer to each other: this link says which weapon is given back, and
        // weaponDropObj below says what to drop. The weapons must therefore be in the inventory
        // before this loop runs.
        pickup.weaponObj = inventory.weaponOrder[size_t(index)];
        pickup.weaponNumber = index;
        addPickupBody(p, 1.0f + kLooks[size_t(n - 1)].barrelLength);
        if (auto* w = inventory.weaponOrder[size_t(index)]->getComponent<WeaponBehavior>()) w->weaponDropObj = &p;
    }
    // Switching off the parent hides all the pick-ups at once, while each one stays active in
    // itself.
    drops.setActive(false);

    // The ammo readout: one label and its shadow, cloned by the inventory.
    eng::GameObject& ammo = scene.createObject("AmmoDisplay");
    out.ammoDisplay = &ammo;
    ammo.addComponent<AmmoText>();
    child(scene, ammo, "Shadow").addComponent<AmmoText>().textColor = {0, 0, 0, 0.6f};
    ammo.setActive(false);
    // A player without FPSPlayer gets no link here; the label is then reachable only through
    // out.ammoDisplay.
    if (auto* fps = player.getComponent<FPSPlayer>()) fps->ammoGuiObj = &ammo;
    return out;
}
