/*
 * Polls the two public counts each update and rewrites the labels only when a count or showMags
 * differs from the last values written.
 */
#include "game/kit/AmmoText.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/kit/MissionHooks.h"

#include <string>

AmmoText::AmmoText() = default;
AmmoText::~AmmoText() = default;

std::string AmmoText::text() const
{
    return showMags ? std::to_string(ammoGui) + " / " + std::to_string(ammoGui2) : std::to_string(ammoGui);
}

void AmmoText::start()
{
    // References already set are kept; only empty ones are looked up.
    if (!guiTextComponent) guiTextComponent = gameObject().getComponent<eng::Text>();
    if (!mygameplay) mygameplay = engine().findObjectOfType<KitGameplay>();
}

void AmmoText::update()
{
    // The remembered counts start at -512, so the first update with ordinary counts passes this
    // check and fills the labels.
    if (ammoGui == oldAmmo_ && ammoGui2 == oldAmmo2_ && showMags == oldShowMags_) return;
    oldAmmo_ = ammoGui;
    oldAmmo2_ = ammoGui2;
    oldShowMags_ = showMags;
    if (guiTextComponent) guiTextComponent->text = text();
    // The mission label shows both counts even with showMags off.
    if (mygameplay)
        if (eng::Text* label = mygameplay->ammoTextLabel())
            label->text = std::to_string(ammoGui) + " / " + std::to_string(ammoGui2);
}

void AmmoText::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("showMags", showMags);
    r.field("textColor", textColor);
    r.field("horizontalOffset", horizontalOffset);
    r.field("verticalOffset", verticalOffset);
    r.field("fontScale", fontScale);
    r.field("guiTextComponent", guiTextComponent);
    r.field("mygameplay", mygameplay);
}
