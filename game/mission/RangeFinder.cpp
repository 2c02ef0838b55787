/*
 * Casts a ray along the scope camera's view in late update, keeps the hit distance in range_ and
 * writes it to the lens label through rangeLabel.
 */
#include "game/mission/RangeFinder.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/ScopeSway.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"
#include "game/weapons/WeaponBehavior.h"

#include <cmath>

RangeFinder::RangeFinder() = default;
RangeFinder::~RangeFinder() = default;

// Rounds to the nearest whole metre, so 186.5 gives "187 m"; a negative value is the no-reading
// mark and gives dashes.
std::string RangeFinder::rangeLabel(float metres)
{
    if (metres < 0.0f) return "--- m";
    return std::to_string(int(std::lround(metres))) + " m";
}

// Links set in the scene win; only empty ones are searched for.
void RangeFinder::start()
{
    if (!sway) sway = engine().findObjectOfType<ScopeSway>();
    if (!manager) manager = engine().findObjectOfType<SceneManagetScript>();
}

void RangeFinder::lateUpdate()
{
    const ScopeSway* s = sway.get();
    const bool show = s && s->breathControl() && !KitGameplay::isgameover;
    MissionScene::setActive(panel, show);
    if (!show) {
        // Clears the old distance so range() does not report it while the panel is hidden.
        range_ = -1.0f;
        return;
    }
    // Measured along the view as drawn this frame: the camera after its late update.
    const eng::Camera* cam = s->cam.get();
    auto* physics = engine().system<eng::PhysicsWorld>();
    const WeaponBehavior* rifle = manager ? manager->ThisWeaponBehavior.get() : nullptr;
    range_ = -1.0f;
    if (cam && physics) {
        // Uses the fitted rifle's own layer mask so the reading stops where its bullet would;
        // without a rifle the default layers apply.
        const eng::LayerMask mask = rifle ? rifle->bulletMask : eng::PhysicsWorld::kDefaultLayers;
        if (auto hit = physics->raycast(cam->transform().position(), cam->transform().forward(), maxRange, mask))
            range_ = hit->distance;
    }
    if (eng::Text* t = rangeText.get()) t->text = rangeLabel(range_);
}

void RangeFinder::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("sway", sway);
    r.field("manager", manager);
    r.field("panel", panel);
    r.field("rangeText", rangeText);
    r.field("maxRange", maxRange);
}

void RangeFinder::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("range", range_);
}
