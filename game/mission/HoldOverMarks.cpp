/*
 * Keeps the scope picture's dots and hold-over marks matched to the rifle and the current zoom.
 * Each late update takes the rifle from the manager and the field of view from the sway's camera,
 * then rewrites the overlay's spacing, marks and labels as fractions of half the screen height.
 */
#include "game/mission/HoldOverMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/math/MathUtil.h"
#include "game/kit/ScopeSway.h"
#include "game/mission/SceneManagetScript.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/WeaponBehavior.h"

#include <cmath>

namespace {
// A fraction of half the screen's height for an angle below the centre.
float screenFraction(double radians, float fieldOfView)
{
    return float(std::tan(radians) / std::tan(double(fieldOfView) * 0.5 * eng::kDeg2Rad));
}
}

HoldOverMarks::HoldOverMarks() = default;
HoldOverMarks::~HoldOverMarks() = default;

int HoldOverMarks::milsPerDot(float fieldOfView)
{
    // The finest step whose dots stay far enough apart wins: at a 10 degree view, 1 and 2 mils
    // give about 4.1 and 8.2, under 10, while 5 gives about 20.6.
    for (int mils : {1, 2, 5})
        if (screenFraction(mils * 0.001, fieldOfView) * 360.0f >= 10.0f) return mils;
    return 10;
}

void HoldOverMarks::mark(eng::ScreenOverlay& scope, const BallisticProfile& rifle, float fieldOfView)
{
    scope.dotSpacing = screenFraction(milsPerDot(fieldOfView) * 0.001, fieldOfView);
    // Refilled on every call, so without clearing the lists would grow each frame.
    scope.holdMarks.clear();
    scope.holdLabels.clear();
    for (int range : kMarkRanges) {
        scope.holdMarks.push_back(screenFraction(Ballistics::holdMils(rifle, range) * 0.001, fieldOfView));
        scope.holdLabels.push_back(std::to_string(range / 100));
    }
}

void HoldOverMarks::start()
{
    if (!sway) sway = engine().findObjectOfType<ScopeSway>();
    if (!manager) manager = engine().findObjectOfType<SceneManagetScript>();
}

void HoldOverMarks::lateUpdate()
{
    eng::ScreenOverlay* picture = scope.get();
    const ScopeSway* s = sway.get();
    const WeaponBehavior* rifle = manager ? manager->ThisWeaponBehavior.get() : nullptr;
    // On an early return the overlay keeps its last marks.
    if (!picture || !s || !s->realistic || !rifle || !rifle->bulletFlight || !s->cam) return;
    mark(*picture, rifle->ballistics, s->cam->fieldOfView);
}

void HoldOverMarks::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("scope", scope);
    r.field("sway", sway);
    r.field("manager", manager);
}
