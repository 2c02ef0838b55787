/*
 * Chooses the tutorial overlay when enabled, from the saved flags and the scene's name, and moves
 * it on as buttons ask. The dialogue handlers each start a routine that waits and then shows or
 * hides an object. TutorialEndClick and TutorialComplete save the flags that make a later onEnable
 * pass over the finished part. isTutorial is static, so all instances share it and it outlives a
 * scene.
 */
#include "game/menus/TutorialScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"

void TutorialScript::showPage(int child, bool on)
{
    if (!TuTorial) return;
    if (eng::Transform* page = TuTorial->transform().child(child)) page->gameObject().setActive(on);
}

void TutorialScript::onEnable()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    const std::string& sceneName = engine().activeScene().name();
    if (Keys::TutorialOfGame.get(p) == 0 && sceneName == "MainMenu") {
        MenuUtil::show(TuTorial, true);
        // Value 0 opens page 0 and value 1 page 6; with another value the root is shown but no
        // page is chosen here.
        const int upgrade = Keys::TutorialOfUpgrade.get(p);
        if (upgrade == 0) showPage(0, true);
        else if (upgrade == 1) showPage(6, true);
    } else if (Keys::TutorialOfGameplay.get(p) != 0) {
        // Cleared here because the static flag may still be true from an earlier scene.
        isTutorial = false;
        MenuUtil::show(TuTorial, false);
    } else if (sceneName == "Gameplay") {
        MenuUtil::show(TuTorial, true);
        isTutorial = true;
        // Called by name, so the string has to match the entry in registerMethods.
        invoke("DelayOff", 10.0f);
    } else {
        isTutorial = false;
        MenuUtil::show(TuTorial, false);
    }

    // Independent of the branches above: the dialog buttons can still be locked after the gameplay
    // tutorial is done.
    if (Keys::TutorialOfDiaBtns.get(p) == 0 && sceneName == "Gameplay") {
        for (auto& b : DiaBtns)
            if (b) b->setInteractable(false);
        MenuUtil::showAll(TutorialDiaBtns, true);
    }
}

void TutorialScript::DelayOff()
{
    showPage(2, false);
    showPage(3, true);
}

void TutorialScript::TutorialEndClick()
{
    isTutorial = false;
    MenuUtil::show(TuTorial, false);
    Keys::TutorialOfGameplay.set(MenuUtil::prefs(*this), 1);
}

void TutorialScript::TutorialComplete()
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Only the first completion writes, so later calls leave the saved upgrade step alone.
    if (Keys::TutorialOfGame.get(p) != 0) return;
    Keys::TutorialOfGame.set(p, 1);
    Keys::TutorialOfUpgrade.set(p, Keys::TutorialsDone);
}

void TutorialScript::DialogueOnClick(eng::GameObject* Dialogue)
{
    // The raw pointer becomes a reference before the wait, as the object may vanish during the
    // delay; show then skips it.
    startRoutine("DialogueOn", DialogueOn(eng::Ref<eng::GameObject>(Dialogue)));
}

void TutorialScript::DialogueOffClick(eng::GameObject* Dialogue)
{
    startRoutine("DialogueOff", DialogueOff(eng::Ref<eng::GameObject>(Dialogue)));
}

void TutorialScript::OffDelayClick(eng::GameObject* Dialogue)
{
    startRoutine("OffDelay", OffDelay(eng::Ref<eng::GameObject>(Dialogue)));
}

eng::Routine TutorialScript::DialogueOn(eng::Ref<eng::GameObject> dialogue)
{
    co_await eng::Wait(0.5f);
    MenuUtil::show(dialogue, true);
}

eng::Routine TutorialScript::DialogueOff(eng::Ref<eng::GameObject> dialogue)
{
    co_await eng::Wait(0.5f);
    MenuUtil::show(dialogue, false);
}

eng::Routine TutorialScript::OffDelay(eng::Ref<eng::GameObject> dialogue)
{
    co_await eng::Wait(3.0f);
    // Despite the routine's name, this turns things on: after 3 seconds the root's image first,
    // then the dialogue.
    if (TuTorial)
        if (auto* image = TuTorial->getComponent<eng::Image>()) image->setEnabled(true);
    MenuUtil::show(dialogue, true);
}

void TutorialScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("TuTorial", TuTorial);
    r.field("DiaBtns", DiaBtns);
    r.field("TutorialDiaBtns", TutorialDiaBtns);
}

void TutorialScript::registerMethods(eng::MethodTable<TutorialScript>& m)
{
    m.addStatic("isTutorial", &isTutorial, false);
    m.add("TutorialEndClick", &TutorialScript::TutorialEndClick)
        .add("TutorialComplete", &TutorialScript::TutorialComplete)
        .add("DialogueOnClick", &TutorialScript::DialogueOnClick)
        .add("DialogueOffClick", &TutorialScript::DialogueOffClick)
        .add("OffDelayClick", &TutorialScript::OffDelayClick)
        .add("DelayOff", &TutorialScript::DelayOff);
}
