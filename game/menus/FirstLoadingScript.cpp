/*
 * Starts the optional services, then runs Boot as a coroutine; a missing service does not keep the
 * menu from loading.
 */
#include "game/menus/FirstLoadingScript.h"

#include "engine/core/Engine.h"
#include "game/menus/MenuUtil.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

void FirstLoadingScript::start()
{
    if (auto* ads = MenuUtil::ads(*this)) ads->Initialize();
    if (auto* analytics = engine().system<AnalyticsService>()) analytics->Initialize();
    startRoutine("Boot", Boot());
}

eng::Routine FirstLoadingScript::Boot()
{
    MenuUtil::show(FirstLoad, true);
    co_await eng::Wait(3.0f);
    co_await eng::Wait(4.0f);
    // The service is looked up again after the waits. The banner is hidden half a second before
    // the scene changes.
    if (auto* ads = MenuUtil::ads(*this)) ads->HideMRec();
    co_await eng::Wait(0.5f);
    engine().scenes().load(kMenuScene);
}

void FirstLoadingScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("FirstLoad", FirstLoad);
}
