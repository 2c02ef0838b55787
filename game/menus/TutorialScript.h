#pragma once
// The guided first-run overlays of the menu and of the first mission. Four
// save-data flags and the scene's name choose the root and first page; pages
// change with short delays as the scene's buttons ask. The static flag tells
// the mission's briefing and HUD that the in-mission tutorial is showing.
//
// Pages of the root, by child position: 0 the first menu page, 2 an
// in-mission page that 3 replaces after 10 s, 6 the menu's upgrade page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

#include <vector>

class TutorialScript : public eng::Behaviour {
    TM_COMPONENT(TutorialScript, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> TuTorial;
    std::vector<eng::Ref<eng::Button>> DiaBtns;            // locked while the dialog-button tutorial runs
    std::vector<eng::Ref<eng::GameObject>> TutorialDiaBtns;  // their pointers

    static inline bool isTutorial = false;

    void TutorialEndClick();
    void TutorialComplete();
    void DialogueOnClick(eng::GameObject* Dialogue);
    void DialogueOffClick(eng::GameObject* Dialogue);
    void OffDelayClick(eng::GameObject* Dialogue);
    void DelayOff();

    eng::Routine DialogueOn(eng::Ref<eng::GameObject> dialogue);
    eng::Routine DialogueOff(eng::Ref<eng::GameObject> dialogue);
    eng::Routine OffDelay(eng::Ref<eng::GameObject> dialogue);

    void onEnable() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<TutorialScript>& m);

private:
    void showPage(int child, bool on);
};
