/*
 * Moves each launched bullet one physics step at a time until it hits something, has flown its
 * range or runs out of time. launch queues a flight and fixedUpdate passes each one to advance.
 * Flights that hit are taken off the list first and only then handed to their shooters.
 */
#include "game/weapons/BulletFlights.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/WeaponBehavior.h"

namespace {
// A bullet still flying after this long has gone over everything.
constexpr float kMaxFlightSeconds = 4.0f;
}

BulletFlights::BulletFlights() = default;
BulletFlights::~BulletFlights() = default;

BulletFlights& BulletFlights::on(eng::GameObject& holder)
{
    if (auto* flights = holder.getComponent<BulletFlights>()) return *flights;
    return holder.addComponent<BulletFlights>();
}

void BulletFlights::launch(Flight flight)
{
    flight.path.assign(1, flight.state.position);
    flights_.push_back(std::move(flight));
}

bool BulletFlights::advance(Flight& f, eng::PhysicsWorld* physics, float dt, std::optional<eng::RaycastHit>& hit)
{
    const BulletState next = Ballistics::step(f.state, f.profile, f.wind, dt);
    // Without a physics world nothing can be hit, and the bullet ends by range or time.
    if (physics) hit = physics->linecast(f.state.position, next.position, f.mask);
    if (hit) {
        // On a hit the position, velocity and time stay at the step's start; only the path and its
        // length reach the hit.
        f.state.travelled += hit->distance;
        f.path.push_back(hit->point);
        return false;
    }
    f.state = next;
    f.path.push_back(next.position);
    return f.state.travelled < f.range && f.state.time < kMaxFlightSeconds;
}

void BulletFlights::fixedUpdate()
{
    if (flights_.empty()) return;
    auto* physics = engine().system<eng::PhysicsWorld>();
    const float dt = engine().time().fixedDeltaTime();
    // Hits are applied once every bullet has moved: a hit may kill, end the
    // mission or fire again, none of which must disturb this list.
    std::vector<std::pair<Flight, eng::RaycastHit>> landed;
    for (size_t i = 0; i < flights_.size();) {
        std::optional<eng::RaycastHit> hit;
        if (advance(flights_[i], physics, dt, hit)) {
            ++i;
            continue;
        }
        if (hit) landed.emplace_back(std::move(flights_[i]), *hit);
        // The next flight moves into slot i, so i is not advanced.
        flights_.erase(flights_.begin() + std::ptrdiff_t(i));
    }
    // If the shooter no longer exists, its hit is dropped.
    for (auto& [flight, hit] : landed)
        if (WeaponBehavior* shooter = flight.shooter.get()) shooter->bulletLanded(flight, hit);
}
