/*
 * Paints vehicles from two sources: the stored colour when the component starts or EnableCall
 * runs, and a clicked colour, which is applied and stored in one step. Both end in the free
 * function paintCar, which checks the colour index before touching a renderer. The vehicle is
 * picked by the static carno, which all instances share and start loads from the stored selection.
 */
#include "game/props/CarPaintScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/progress/ProgressKeys.h"

#include <string>

void paintCar(eng::GameObject* car, const std::vector<eng::AssetPath>& mats, int index, const char* who)
{
    if (!car) return;
    // The cast keeps the comparison signed; with 5 materials, 4 is the last index accepted and 5
    // is logged and skipped.
    if (index < 0 || index >= static_cast<int>(mats.size())) {
        eng::logWarning(std::string(who) + " on '" + car->name() + "': colour " + std::to_string(index) +
                        " is not in CarColorMats (" + std::to_string(mats.size()) + " entries)");
        return;
    }
    auto* renderer = car->getComponentInChildren<eng::MeshRenderer>(true);
    if (!renderer) return;
    renderer->setSharedMaterial(mats[index].path);
}

void CarPaintScript::start()
{
    const eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>();
    // carno has to be set before EnableCall, which uses it to find both the colour key and the
    // car. Without preferences the key's default stands in.
    currentBus = carno = prefs ? Keys::SelectedBus.get(prefs->store()) : Keys::SelectedBus.def;
    EnableCall();
}

void CarPaintScript::EnableCall()
{
    const eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>();
    if (!prefs) return;
    currentBus = Keys::SelectedBus.get(prefs->store());
    // Bus 0 is exempt from the status test; any other selection needs a stored status of 1 to be
    // painted.
    if (Keys::BusStatus(currentBus).get(prefs->store()) != 1 && currentBus != 0) return;
    const int i = Keys::CarNoColorNo(carno).get(prefs->store(), CarDefaultPaint);
    if (carno >= 0 && carno < static_cast<int>(Cars.size())) paintCar(Cars[carno].get(), CarColorMats, i, "CarPaintScript");
}

void CarPaintScript::carPaintClicked(int no)
{
    if (carno >= 0 && carno < static_cast<int>(Cars.size())) paintCar(Cars[carno].get(), CarColorMats, no, "CarPaintScript");
    if (eng::PrefsSystem* prefs = engine().system<eng::PrefsSystem>()) Keys::CarNoColorNo(carno).set(prefs->store(), no);
}

void CarPaintScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("CarColorMats", CarColorMats);
    r.field("Cars", Cars);
}

void CarPaintScript::registerMethods(eng::MethodTable<CarPaintScript>& m)
{
    m.addStatic("carno", &carno, 0).addStatic("CarDefaultPaint", &CarDefaultPaint, 0);
    m.add("EnableCall", &CarPaintScript::EnableCall);
    m.add("carPaintClicked", &CarPaintScript::carPaintClicked);
}
