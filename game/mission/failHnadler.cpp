/*
 * Turns trigger contacts and a timed walk into the scripted events of missions 2 and 3.
 * onTriggerEnter picks the mission's handler, which tells the cases apart by object names: the one
 * entering and, in rescueChecks, also the one carrying this component. Those names are thus part
 * of the logic, and renaming an object in the scene changes what happens. walkCall and Walk stand
 * apart from the triggers and send the interrogator off after ten seconds, at most once until
 * start resets the static flags.
 */
#include "game/mission/failHnadler.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/kit/AI.h"
#include "game/kit/MissionHooks.h"
#include "engine/animation/Animator.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"

using MissionScene::setActive;

void failHnadler::start()
{
    isdead = false;
    isWalking = false;
    findLinks();
}

void failHnadler::findLinks()
{
    // Fills only the links still empty, so it can be called again before each use.
    if (!manager) manager = engine().findObjectOfType<SceneManagetScript>();
    if (!handlr) handlr = engine().findObjectOfType<GameplayScript>();
}

void failHnadler::onTriggerEnter(eng::Collider& other)
{
    findLinks();
    if (!manager || manager->isEventLevel()) return;
    if (manager->mission == 3) coverEscape(other.gameObject());
    else if (manager->mission == 2) rescueChecks(other.gameObject());
}

void failHnadler::coverEscape(eng::GameObject& entering)
{
    // The isgameover check keeps a second guard from ending the mission again.
    if (entering.name() != "Guards" || KitGameplay::isgameover || !handlr) return;
    handlr->ShowGameOver();
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->UnarmedCallOnComplete();
    // The getaway: the speedboat's clip plays, the bosses and the mooring line go.
    if (eng::GameObject* boat = manager->missionPlayerChild(4, 2))
        if (auto* animator = boat->getComponent<eng::Animator>()) animator->setEnabled(true);
    for (int i : {0, 1, 3}) setActive(manager->missionPlayerChild(4, i), false);
    const int level = manager->levelNo;
    const char* reason = level == 0 ? "Drug Lord Escaped" : level == 1 ? "Reciever Escaped" : "They Escaped";
    MissionScene::setFailText(handlr->GameFailDialog, reason);
}

void failHnadler::rescueChecks(eng::GameObject& entering)
{
    const std::string& o = entering.name();
    const std::string& s = gameObject().name();

    // The truck reaches the gate. After the mission has ended it changes nothing:
    // a second failure would replace the first one's reason and dialog.
    if (o == "1" && !KitGameplay::isgameover && handlr) {
        handlr->ShowGameOver();
        if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->UnarmedCallOnComplete();
        // At most the first three enemies go; with two in the list the loop stops after index 1.
        for (int i = 0; i < 3 && i < static_cast<int>(manager->LevelEnemies.size()); ++i)
            setActive(manager->LevelEnemies[static_cast<size_t>(i)], false);
        MissionScene::setFlag(manager->missionPlayerChild(3, 2), "TruckFail");
        for (int i : {0, 1, 3}) setActive(manager->missionPlayerChild(3, i), false);
        MissionScene::setFailText(handlr->GameFailDialog, "They Escaped");
    }

    // The interrogator sits down with the hostage: from now on he is a target.
    if (o == "Interogater" && s == "sitting") {
        gameObject().setActive(false);
        // The new name is what lets the fail trigger below recognise him later. The same contact
        // cannot set it off, because s is still "sitting".
        entering.setName("Guards");
        eng::GameObject* interrogator = manager->missionPlayerChild(2, 1);
        MissionScene::moveTo(interrogator, manager->missionPlayerChild(2, 3));
        MissionScene::setFlag(interrogator, "Talk");
    }

    if (o == "Guards" && s == "fail" && !KitGameplay::isgameover) {
        manager->hostageKilledByFirstEnemy();
        MissionScene::showWarning(engine(), "Interrogator Escaped");
    }
}

void failHnadler::walkCall() { invoke("Walk", 10.0f); }

void failHnadler::Walk()
{
    // The flags are static, so one walk blocks the walks of every other instance too, until some
    // start clears them.
    if (isWalking || isdead || LocalCharacterDamage::isdead) return;
    isdead = true;
    isWalking = true;
    findLinks();
    if (!manager) return;
    eng::GameObject* interrogator = manager->missionPlayerChild(2, 1);
    MissionScene::rootMotionOff(interrogator);
    MissionScene::setFlag(interrogator, "Talk", false);
    MissionScene::startMover(interrogator);
    // Child 4 is where he leaves to; child 3 was his place with the hostage.
    MissionScene::moveTo(interrogator, manager->missionPlayerChild(2, 4));
}

void failHnadler::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("manager", manager);
    r.field("handlr", handlr);
}

void failHnadler::registerMethods(eng::MethodTable<failHnadler>& m)
{
    m.addStatic("isdead", &isdead, false).addStatic("isWalking", &isWalking, false);
    m.add("walkCall", &failHnadler::walkCall);
    m.add("Walk", &failHnadler::Walk);
}
