/*
 * Runs one flight of a pooled shell. InitializeShell has to be called on every reuse, because it
 * resets the timer and landed flag that update reads. update plays the landing sound once and
 * finally deactivates the object.
 */
#include "game/kit/ShellEjection.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/KitSound.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitWeapon.h"

ShellEjection::ShellEjection() = default;
ShellEjection::~ShellEjection() = default;

void ShellEjection::InitializeShell()
{
    spawnTime_ = engine().time().time();
    landed_ = false;
    if (!RigidbodyComponent) RigidbodyComponent = gameObject().getComponent<eng::Rigidbody>();
    const KitWeapon* w = WeaponBehaviorComponent.get();
    duration_ = w ? static_cast<float>(w->shellDuration) : 5.0f;
    if (!RigidbodyComponent) return;
    eng::Random& rng = engine().random();
    // The fallback of 0.25 gives a spin of up to 180 degrees per second either way.
    const float up = w ? w->shellRotateUp : 0.25f;
    const float side = w ? w->shellRotateSide : 0.25f;
    // Spin in degrees per second, and the player's own motion so shells do not lag behind.
    RigidbodyComponent->setAngularVelocity({rng.range(-up, up) * 720.0f, rng.range(-side, side) * 720.0f, 0.0f});
    // Added to the current velocity, so an ejection speed set before this call is kept.
    if (PlayerRigidbodyComponent) RigidbodyComponent->setVelocity(RigidbodyComponent->velocity() + PlayerRigidbodyComponent->velocity());
}

void ShellEjection::update()
{
    const float age = engine().time().time() - spawnTime_;
    // Landing is inferred from speed, not from a collision: the shell is no longer falling faster
    // than 0.2. The first 0.15 seconds are left out because it has not picked up falling speed
    // yet.
    if (!landed_ && RigidbodyComponent && age > 0.15f && RigidbodyComponent->velocity().y > -0.2f) {
        landed_ = true;
        playSoundAt(engine(), landSound, transform().position(), 0.35f);
    }
    if (age >= duration_) gameObject().setActive(false);  // back to the pool
}

void ShellEjection::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("RBPoolIndex", RBPoolIndex);
    r.field("landSound", landSound);
}

void ShellEjection::registerMethods(eng::MethodTable<ShellEjection>& m)
{
    m.add("InitializeShell", &ShellEjection::InitializeShell);
}
