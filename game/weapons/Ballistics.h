#pragma once
// How a rifle bullet flies: it leaves at the load's muzzle velocity, falls
// under gravity and slows by air drag proportional to the square of its speed
// through the air, so a wind carries it sideways. The rifle's sight line and
// its bore cross at the zero range; nearer the bullet flies a little high,
// further it falls below the reticle by the drop this file works out.
//
// The flight the game flies is stepped (step, one physics step at a time).
// The figures of the armory's stat sheet and the scope's hold-over marks come
// from the closed-form flat-fire solution of the same equations (drag taken
// along the line of fire), which the stepped flight matches to millimetres
// over the game's ranges.
#include "engine/math/MathTypes.h"

#include <array>

struct RifleSpec;

// One rifle with one load: what its bullets do in the air.
struct BallisticProfile {
    float muzzleVelocity = 850.0f;  // metres per second
    float drag = 8.0e-4f;           // per metre: deceleration = drag * speed^2
    float zeroRange = 100.0f;       // metres at which the shot meets the reticle
};

// A bullet in flight.
struct BulletState {
    eng::Vec3 position{0, 0, 0};
    eng::Vec3 velocity{0, 0, 0};
    float time = 0.0f;       // seconds since it left the muzzle
    float travelled = 0.0f;  // metres of path flown
};

class Ballistics {
public:
    static constexpr float kGravity = 9.81f;
    // The ranges the stat sheet lists.
    static constexpr std::array<int, 5> kTableRanges = {100, 200, 300, 400, 500};
    // The crosswind the stat sheet's drift figures are for, metres per second.
    static constexpr float kTableCrosswind = 5.0f;

    // The load a rifle fires with its magazine grade (the cartridge) and its
    // muzzle device (a suppressor costs velocity).
    static BallisticProfile profile(const RifleSpec& rifle, int magazineGrade, int muzzleGrade);

    // One step of flight through air that moves at `wind` (world metres per second).
    static BulletState step(const BulletState& s, const BallisticProfile& p, const eng::Vec3& wind, float dt);
    // A bullet leaving `from` along the line of sight `aim` (a unit vector):
    // its bore is raised by the zero angle in the vertical plane of the aim.
    static BulletState launch(const eng::Vec3& from, const eng::Vec3& aim, const BallisticProfile& p);

    // Closed-form figures for a level shot at `range` metres (flat fire).
    static double flightTime(const BallisticProfile& p, double range);
    static double velocityAt(const BallisticProfile& p, double range);
    // Fall below the bore line.
    static double boreDrop(const BallisticProfile& p, double range);
    // Fall below the line of sight, with the bore raised for the zero range;
    // negative (above the sight line) short of the zero.
    static double drop(const BallisticProfile& p, double range);
    // Sideways travel in a full-value crosswind of `crosswind` metres per second.
    static double drift(const BallisticProfile& p, double range, double crosswind);
    // Angle the bore is raised above the sight line, radians.
    static double zeroAngle(const BallisticProfile& p);
    // The drop as an angle below the sight line, milliradians: the hold-over.
    static double holdMils(const BallisticProfile& p, double range);
};
