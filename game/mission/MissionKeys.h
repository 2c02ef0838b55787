#pragma once
// The mission's screens on a keyboard and a pad. Enter (pad A) presses the
// confirming button of the dialog in front, Escape (pad B) its way back;
// where the dialog has none, and while the mission runs, Escape, P and Start
// pause and resume. A window that loses the focus pauses a running mission.
//
// The phone's back key keeps its own rule (GameplayScript: it pauses once the
// tutorials are over); docs/controls.md lists which rule holds where.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class GameplayScript;

namespace eng {
class Button;
}

// One dialog and the buttons its keys press. With `blocking`, the dialog takes
// every key and presses nothing (a loading screen).
struct DialogKeySet {
    eng::Ref<eng::GameObject> dialog;
    eng::Ref<eng::Button> submit;
    eng::Ref<eng::Button> cancel;
    bool blocking = false;

    void reflect(eng::Reflector& r);
};

class MissionKeys : public eng::Behaviour {
    TM_COMPONENT(MissionKeys, eng::Behaviour)
public:
    eng::Ref<GameplayScript> gameplay;  // on the same object unless set
    // Front to back: the first one shown answers the keys.
    std::vector<DialogKeySet> dialogs;

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    const DialogKeySet* front() const;
    void togglePause();

    bool focused_ = true;
};
