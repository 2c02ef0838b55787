/*
 * Carries the play time on from the saved total and writes it back as it grows, so a counter that
 * goes away loses no counted step.
 */
#include "game/mission/TimeCounterScript.h"

#include "engine/core/Engine.h"
#include "game/mission/MissionScene.h"
#include "game/progress/ProgressKeys.h"

void TimeCounterScript::awake()
{
    for (TimeCounterScript* other : engine().findObjectsOfType<TimeCounterScript>(true))
        if (other != this) {
            // A counter kept from an earlier scene already runs: two would each store their own total.
            gameObject().setActive(false);
            engine().destroy(gameObject());
            return;
        }
}

void TimeCounterScript::start()
{
    // The saved total has to be in place before a step is added, or the first store would replace
    // it with a few hundredths of a second.
    currentTime = MissionScene::get(engine(), Keys::TotalTime);
    engine().dontDestroyOnLoad(gameObject());
}

void TimeCounterScript::fixedUpdate()
{
    currentTime += engine().time().fixedDeltaTime();
    MissionScene::set(engine(), Keys::TotalTime, currentTime);
}

void TimeCounterScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("currentTime", currentTime);
}
