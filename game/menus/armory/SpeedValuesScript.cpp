/*
 * Shows four shared stat values as the fill of four bar images. Callers write the statics first
 * and then call changesValues, since nothing here watches them for changes.
 */
#include "game/menus/armory/SpeedValuesScript.h"

#include "engine/core/Reflector.h"
#include "engine/ui/Image.h"

SpeedValuesScript::SpeedValuesScript() = default;
SpeedValuesScript::~SpeedValuesScript() = default;

// An unlinked bar is skipped and the others still update. Values are passed on unclamped, so
// callers keep them within 0 to 1.
void SpeedValuesScript::changesValues()
{
    if (Accuracy) Accuracy->fillAmount = Accuracyval;
    if (Damage) Damage->fillAmount = Damageval;
    if (Range) Range->fillAmount = Rangeval;
    if (Handling) Handling->fillAmount = Handlingval;
}

void SpeedValuesScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("Accuracy", Accuracy);
    r.field("Damage", Damage);
    r.field("Range", Range);
    r.field("Handling", Handling);
}

void SpeedValuesScript::registerMethods(eng::MethodTable<SpeedValuesScript>& m)
{
    m.addStatic("Accuracyval", &Accuracyval, 0.0f)
        .addStatic("Damageval", &Damageval, 0.0f)
        .addStatic("Rangeval", &Rangeval, 0.0f)
        .addStatic("Handlingval", &Handlingval, 0.0f);
    m.add("changesValues", &SpeedValuesScript::changesValues);
}
