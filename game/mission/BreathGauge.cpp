/*
 * Reads the scope sway each frame and shows the breath left as a bar, a colour and a caption,
 * together with the hold buttons.
 */
#include "game/mission/BreathGauge.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/ScopeSway.h"
#include "game/mission/MissionScene.h"

BreathGauge::BreathGauge() = default;
BreathGauge::~BreathGauge() = default;

void BreathGauge::start()
{
    if (!sway) sway = engine().findObjectOfType<ScopeSway>();
}

void BreathGauge::update()
{
    const ScopeSway* s = sway.get();
    const bool show = s && s->breathControl() && !KitGameplay::isgameover;
    // Objects are switched only when visibility changes, not every frame.
    if (show != shown_) {
        MissionScene::setActive(gauge, show);
        for (auto& button : holdButtons) MissionScene::setActive(button, show);
        shown_ = show;
    }
    // Past this point s is not null, because show requires it.
    if (!show) return;
    if (eng::Image* f = fill.get()) {
        f->fillAmount = s->breath;
        // Out of breath is tested first, so it wins even if the breath still counts as held. The
        // caption uses the same order.
        f->color = s->outOfBreath ? emptyColor : s->breathHeld ? heldColor : readyColor;
    }
    if (eng::Text* t = caption.get())
        t->text = s->outOfBreath ? "OUT OF BREATH" : s->breathHeld ? "STEADY" : "BREATH";
}

void BreathGauge::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("sway", sway);
    r.field("gauge", gauge);
    r.field("fill", fill);
    r.field("caption", caption);
    r.field("holdButtons", holdButtons);
    r.field("readyColor", readyColor);
    r.field("heldColor", heldColor);
    r.field("emptyColor", emptyColor);
}
