#pragma once
// The player's rifle bullets in the air. A realistic shot is not an instant
// ray: the bullet is launched here and flown one physics step at a time, and
// each step casts the segment it covered, so what it hits is what stands on
// its path when it gets there (a walking target must be led). The hit goes
// back to the weapon that fired it, which applies it as an instant shot's.
//
// Lives on the weapon holder, which stays active while the rifles are put
// away for the bolt pause, so a bullet still lands after its rifle is lowered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"
#include "engine/core/Reflector.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/Ballistics.h"

#include <optional>
#include <vector>

class WeaponBehavior;

namespace eng {
class PhysicsWorld;
}

class BulletFlights : public eng::Behaviour {
    TM_COMPONENT(BulletFlights, eng::Behaviour)
public:
    BulletFlights();
    ~BulletFlights() override;

    struct Flight {
        BulletState state;
        BallisticProfile profile;
        eng::Vec3 wind{0, 0, 0};
        float range = 0.0f;            // metres of path before it is spent
        eng::LayerMask mask{0};
        eng::Ref<WeaponBehavior> shooter;
        std::vector<eng::Vec3> path;   // the muzzle and every step's end, for the kill camera
    };

    // Launches a bullet; it moves from the next physics step on.
    void launch(Flight flight);
    int inFlight() const { return int(flights_.size()); }
    const std::vector<Flight>& flights() const { return flights_; }

    // Moves one bullet through one step of `dt` seconds: true while it flies
    // on, false once it hit something (written to `hit`) or is spent.
    static bool advance(Flight& f, eng::PhysicsWorld* physics, float dt, std::optional<eng::RaycastHit>& hit);

    void fixedUpdate() override;

    // The holder's flights, added to it the first time they are needed.
    static BulletFlights& on(eng::GameObject& holder);

private:
    std::vector<Flight> flights_;
};
