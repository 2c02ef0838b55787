/*
 * Repaints its vehicle each time the component is enabled, through the paintCar function it shares
 * with CarPaintScript, so a colour stored in the meantime appears at the next enabling.
 */
#include "game/props/carPaintLoaderScript.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/progress/ProgressKeys.h"
#include "game/props/CarPaintScript.h"

void carPaintLoaderScript::onEnable()
{
    const eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>();
    // Without preferences there is no stored colour, and the vehicle keeps its present material.
    if (!prefs) return;
    const int bus = Keys::SelectedBus.get(prefs->store());
    if (Keys::BusStatus(bus).get(prefs->store()) != 1) return;
    const int i = Keys::CarNoColorNo(CarId).get(prefs->store());
    paintCar(Cars.get(), CarColorMats, i, "carPaintLoaderScript");
}

void carPaintLoaderScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("CarColorMats", CarColorMats);
    r.field("Cars", Cars);
    r.field("CarId", CarId);
}
