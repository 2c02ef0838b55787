/*
 * Passes animation events and the briefing's confirm button on to the mission's manager, gameplay
 * and weapon objects, or to the gun selection screen. CharacterOn brings on a level's actors by
 * levelNo; on level 1 it also starts Delay, which continues the scene in timed steps. The shared
 * isfired flag decides whether actors of levels 2 and 3 appear already running.
 */
#include "game/mission/AnimationEventCall.h"

#include "engine/core/Engine.h"
#include "game/kit/MissionHooks.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/failHnadler.h"
#include "game/weapons/PlayerWeapons.h"

using MissionScene::child;
using MissionScene::setActive;
using MissionScene::setFlag;

void AnimationEventCall::start()
{
    // The flag is static and would otherwise carry over from the previous mission.
    isfired = false;
    findLinks();
}

// Fills only empty links, so those set in the scene are kept. The handlers call it again in case
// an object could not be found at start.
void AnimationEventCall::findLinks()
{
    if (!manager) manager = engine().findObjectOfType<SceneManagetScript>();
    if (!handler) handler = engine().findObjectOfType<GameplayScript>();
    if (!gunHndlr) gunHndlr = engine().findObjectOfType<PlayerWeapons>();
}

// Each receiver is optional. The gameplay handler's OkButtonClicked is the call that starts the
// level clock.
void AnimationEventCall::StartBtnClick()
{
    findLinks();
    if (manager) manager->OkBtnClick();
    if (handler) handler->OkButtonClicked();
    if (gunHndlr) gunHndlr->GunLoadOkClick();
}

void AnimationEventCall::ImageEffect() { gameObject().setActive(false); }

// Hiding the parent also hides this object and its siblings.
void AnimationEventCall::EventCallOffGameobject()
{
    if (eng::GameObject* parent = gameObject().parentObject()) parent->setActive(false);
}

void AnimationEventCall::SparkCall()
{
    if (auto* gun = engine().findObjectOfType<GunSelectionScript>()) gun->sparkcall();
}

void AnimationEventCall::CharacterOn()
{
    findLinks();
    if (!manager) return;
    const int level = manager->levelNo;
    switch (level) {
    case 1:
        setActive(manager->missionPlayerChild(1, 0), true);
        startRoutine("Delay", Delay());
        break;
    case 2:
        setActive(manager->missionPlayerChild(2, 0), true);
        setActive(manager->missionPlayerChild(level, 1), true);
        if (isfired) {
            setFlag(manager->missionPlayerChild(level, 0), "Run");
            setFlag(manager->missionPlayerChild(level, 1), "Run");
        }
        break;
    case 3:
        // Two children of the helicopter go off before the actor comes on.
        setActive(child(manager->helicopter(3), 0), false);
        setActive(child(manager->helicopter(level), 1), false);
        setActive(manager->missionPlayerChild(level, 0), true);
        if (isfired) setFlag(manager->missionPlayerChild(level, 0), "Run");
        break;
    default:
        break;
    }
}

eng::Routine AnimationEventCall::Delay()
{
    co_await eng::Wait(2.0f);
    // The manager is checked after each wait, since it may have gone while the routine was
    // suspended.
    if (!manager) co_return;
    setActive(manager->helicopter(0), false);
    setActive(manager->helicopter(1), true);
    co_await eng::Wait(5.0f);
    if (!manager) co_return;
    // Read again after the waits rather than carried over from CharacterOn.
    const int level = manager->levelNo;
    eng::GameObject* receiver = manager->missionPlayerChild(level, 1);
    // The receiver starts moving only while the mission is undecided; the actor swap and the
    // animation flags below happen either way.
    if (!KitGameplay::isgameover && !LocalCharacterDamage::isdead && !failHnadler::isdead)
        MissionScene::startMover(receiver);
    setActive(manager->missionPlayerChild(level, 0), false);
    setFlag(receiver, "Walk");
    setFlag(manager->missionPlayerChild(level, 2), "Go");
}

void AnimationEventCall::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("manager", manager);
    r.field("handler", handler);
    r.field("gunHndlr", gunHndlr);
}

void AnimationEventCall::registerMethods(eng::MethodTable<AnimationEventCall>& m)
{
    m.addStatic("isfired", &isfired, false);
    m.add("StartBtnClick", &AnimationEventCall::StartBtnClick);
    m.add("ImageEffect", &AnimationEventCall::ImageEffect);
    m.add("EventCallOffGameobject", &AnimationEventCall::EventCallOffGameobject);
    m.add("SparkCall", &AnimationEventCall::SparkCall);
    m.add("CharacterOn", &AnimationEventCall::CharacterOn);
}
