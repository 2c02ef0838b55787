/*
 * Turns the first hit on a scripted target into a kill and carries that through to the mission's
 * counters. ApplyDamage raises the shared flags and calls Die, which does the counting, stops the
 * body and, on the last enemy, completes the mission. Die is also registered by name, and a call
 * that way counts the kill without those flags or the renaming.
 */
#include "game/mission/LocalCharacterDamage.h"

#include "engine/core/Engine.h"
#include "game/kit/PathMover.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/failHnadler.h"
#include "game/progress/ProgressKeys.h"

void LocalCharacterDamage::awake()
{
    // Static, so it outlives any one target and has to be cleared for a new mission.
    isdead = false;
    findLinks();
}

void LocalCharacterDamage::findLinks()
{
    // Only empty links are looked up, so references set in the scene win.
    if (!gamplayHandle) gamplayHandle = engine().findObjectOfType<GameplayScript>();
    if (!manager) manager = engine().findObjectOfType<SceneManagetScript>();
}

void LocalCharacterDamage::ApplyDamage(float, eng::Vec3, eng::Vec3, eng::Transform*, bool, bool, eng::Rigidbody*, float)
{
    // Any hit kills; a dead target takes no second hit (it could count twice).
    if (dead_) return;
    failHnadler::isdead = true;
    isdead = true;
    Die();
    gameObject().setName("Killed");
}

void LocalCharacterDamage::Die()
{
    if (dead_) return;
    // Set before anything else runs, so a second call, even from within the calls below, cannot
    // count this target twice.
    dead_ = true;
    findLinks();

    KitGameplay::isDie = true;
    MissionScene::add(engine(), Keys::Totalkill, 1);
    KitGameplay::count += 1;
    if (gamplayHandle) gamplayHandle->aliveTextFunc();

    if (eng::GameObject* figure = body.get()) {
        MissionScene::setFlag(figure, "Dying");
        if (PathMover* walk = MissionScene::mover(figure)) walk->Stop();
        MissionScene::setActive(MissionScene::child(figure, 0), false);
    }

    // Count has already risen by one: with an enemycount of 3, the third death takes it from 2 to
    // 3 and completes the mission. A later death makes it 4, which no longer matches, so
    // completion is not started again.
    if (KitGameplay::count == KitGameplay::enemycount && !KitGameplay::isgameover && gamplayHandle) {
        gamplayHandle->ShowGameComplete();
        gamplayHandle->freezeMission();
    }
}

void LocalCharacterDamage::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("body", body);
    r.field("gamplayHandle", gamplayHandle);
    r.field("manager", manager);
}

void LocalCharacterDamage::registerMethods(eng::MethodTable<LocalCharacterDamage>& m)
{
    m.addStatic("isdead", &isdead, false);
    m.add("Die", &LocalCharacterDamage::Die);
}
