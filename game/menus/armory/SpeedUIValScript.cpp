/*
 * Publishes one rifle's stats when its display object is enabled: they go into SpeedValuesScript's
 * shared statics, and the defaultcolorcal index and the name are passed on as well.
 */
#include "game/menus/armory/SpeedUIValScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Text.h"
#include "game/menus/armory/SpeedValuesScript.h"
#include "game/props/CarPaintScript.h"

SpeedUIValScript::SpeedUIValScript() = default;
SpeedUIValScript::~SpeedUIValScript() = default;

void SpeedUIValScript::onEnable()
{
    SpeedValuesScript::Accuracyval = accuracy;
    SpeedValuesScript::Damageval = damage;
    SpeedValuesScript::Rangeval = range;
    SpeedValuesScript::Handlingval = handling;
    // The statics must be written first, because changesValues copies them into the bars at once.
    // If no bars are found, the values simply stay stored.
    if (auto* bars = engine().findObjectOfType<SpeedValuesScript>()) bars->changesValues();
    CarPaintScript::CarDefaultPaint = defaultcolorcal;
    if (gunText) gunText->text = GunNames;
}

void SpeedUIValScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("accuracy", accuracy);
    r.field("damage", damage);
    r.field("range", range);
    r.field("handling", handling);
    r.field("defaultcolorcal", defaultcolorcal);
    r.field("GunNames", GunNames);
    r.field("gunText", gunText);
}
