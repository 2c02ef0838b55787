#pragma once
// Where a hunting character goes to get a shot at its target. A soldier who
// cannot see the sniper does not walk up to the foot of the sniper's building
// (from there the roof edge hides everything); it looks for a spot on its own
// floor from which the line is clear: nearest first, a few spots per look, so
// a search never costs one frame much. A spot has ground under it (no stepping
// off a roof), a straight walk to it that no wall stops, and is far enough out
// from under a target above that the line is no steeper than 45 degrees.
// When no spot nearby sees the target the character advances toward it by the
// farthest walkable spot in its direction (boxed in, by any far walkable spot)
// and searches again from there.
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

#include <optional>

namespace eng {
class PhysicsWorld;
}

class HuntPlanner {
public:
    // The character that searches.
    struct Seeker {
        const eng::GameObject* self = nullptr;
        eng::Vec3 feet{0, 0, 0};
        float eyeHeight = 1.6f;
        eng::LayerMask mask;  // what blocks sight and walking
        float reach = 0.0f;   // spots farther than this from the target are no use
    };
    // What it hunts: the object and the point it aims at.
    struct Target {
        const eng::GameObject* root = nullptr;
        eng::Vec3 point{0, 0, 0};
    };
    enum class Result { Searching, Found, Advance, Nothing };

    static constexpr float kMinStandoff = 2.0f;
    static constexpr float kStepHeight = 0.6f;  // the most it steps up or down between spots

    // Whether the line from `from` to `to` reaches `target` (or its end) before
    // anything else on `mask`; the seeker's own body does not block it.
    static bool lineClear(eng::PhysicsWorld& physics, const eng::Vec3& from, const eng::Vec3& to, eng::LayerMask mask,
                          const eng::GameObject& self, const eng::GameObject* target);
    // The nearest a character at `feet` may come, horizontally, to a target point above it.
    static float standoff(const eng::Vec3& feet, float eyeHeight, const eng::Vec3& targetPoint);
    // Ground height under `at` within a step of `feetY`, if there is ground there.
    static std::optional<float> groundAt(eng::PhysicsWorld& physics, const eng::Vec3& at, float feetY, eng::LayerMask mask);
    // Whether a character can walk straight from `from` to `to` (feet positions):
    // nothing in the way at knee height and ground all along.
    static bool walkable(eng::PhysicsWorld& physics, const eng::Vec3& from, const eng::Vec3& to, eng::LayerMask mask,
                         const eng::GameObject& self);
    // A step of up to `length` toward the target that keeps the ground, the
    // walk, the standoff and the line; nothing when the character should hold.
    static std::optional<eng::Vec3> approachStep(eng::PhysicsWorld& physics, const Seeker& seeker, const Target& target,
                                                 float length);

    // Forgets the search; the next one starts from wherever the seeker stands then.
    void restart() { started_ = false; }
    bool searching() const { return started_; }
    // Tests up to `budget` spots. Found: goal() sees the target. Advance: no
    // spot sees it, goal() is the best step toward it (or away, to look again
    // from elsewhere). Nothing: no spot to go to at all.
    Result search(eng::PhysicsWorld& physics, const Seeker& seeker, const Target& target, int budget);
    const eng::Vec3& goal() const { return goal_; }

private:
    eng::Vec3 spot(int index) const;

    bool started_ = false;
    int next_ = 0;
    eng::Vec3 origin_{0, 0, 0};
    float heading_ = 0.0f;  // radians, toward the target when the search began
    eng::Vec3 goal_{0, 0, 0};
    bool hasAdvance_ = false;
    eng::Vec3 advance_{0, 0, 0};
    float advanceDistance_ = 0.0f;
};
