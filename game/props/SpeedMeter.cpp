/*
 * Polls the stored speed every update and turns it into label text and a needle angle, so the
 * meter depends on the preferences and not on a vehicle object.
 */
#include "game/props/SpeedMeter.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "game/progress/ProgressKeys.h"

#include <cmath>
#include <string>

SpeedMeter::SpeedMeter() = default;
SpeedMeter::~SpeedMeter() = default;

void SpeedMeter::update()
{
    const eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>();
    const float stored = prefs ? Keys::BusSpeed.get(prefs->store()) : Keys::BusSpeed.def;
    BusSpeed = std::fabs(stored * 3.0f);
    if (busSpeedText) busSpeedText->text = std::to_string(static_cast<int>(BusSpeed));
    // With the default limits, a stored speed of 20 reads 60, and 60 / 100 * -160 * 0.5 puts the
    // needle at -48 degrees. A maxSpeed of 0 rests it at 0 instead of dividing by zero.
    finalAngle = maxSpeed != 0.0f ? BusSpeed / maxSpeed * maxAngle * 0.5f : 0.0f;
    if (needle) needle->setLocalEulerAngles({0.0f, 0.0f, finalAngle});
}

void SpeedMeter::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("maxSpeed", maxSpeed);
    r.field("maxAngle", maxAngle);
    r.field("busSpeedText", busSpeedText);
    r.field("needle", needle);
}
