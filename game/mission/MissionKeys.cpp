#include "game/mission/MissionKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/mission/GameplayScript.h"
#include "game/services/AdService.h"

void DialogKeySet::reflect(eng::Reflector& r)
{
    r.field("dialog", dialog);
    r.field("submit", submit);
    r.field("cancel", cancel);
    r.field("blocking", blocking);
}

void MissionKeys::start()
{
    if (!gameplay) gameplay = gameObject().getComponent<GameplayScript>();
}

const DialogKeySet* MissionKeys::front() const
{
    for (const DialogKeySet& d : dialogs)
        if (d.dialog && d.dialog->activeInHierarchy()) return &d;
    return nullptr;
}

void MissionKeys::togglePause()
{
    GameplayScript& g = *gameplay;
    if (g.isGamePaused) g.ResumeButtonClicked();
    else if (!GameplayScript::isgameover) g.PauseButtonClicked();
}

void MissionKeys::update()
{
    if (!gameplay) return;
    GameplayScript& g = *gameplay;

    // Nobody plays an unfocused window: a running mission waits behind its pause dialog.
    const auto* platform = engine().system<eng::Platform>();
    const bool focused = !platform || platform->hasFocus();
    if (focused_ && !focused && g.playerInControl()) g.PauseButtonClicked();
    focused_ = focused;

    auto* input = engine().system<eng::Input>();
    if (!input || input->activeDevice() == eng::InputDevice::Touch) return;
    if (const auto* ads = engine().system<AdService>(); ads && ads->adShowing()) return;
    auto down = [&](const char* name) { return input->hasAxis(name) && input->getButtonDown(name); };

    const DialogKeySet* d = front();
    if (d && d->blocking) return;
    // A press the UI took (it submitted the selected button, or clicked a back
    // button) is not answered again here.
    if (d && d->submit && down("Submit") && input->takeSubmit()) {
        d->submit->click();
        return;
    }
    // Escape is both the way back and the pause key: the dialog's way back comes first.
    if (d && d->cancel && down("Cancel") && input->takeBack()) {
        d->cancel->click();
        return;
    }
    if (down("Pause") && (!input->getKeyDown("escape") || input->takeBack())) togglePause();
}

void MissionKeys::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("gameplay", gameplay);
    r.field("dialogs", dialogs);
}
