/*
 * Every picture change goes through show(), which writes the chosen path to the image's
 * overrideSprite. changeButton() picks the path by counter, while ifZoom() and ifNotZoom() set a
 * fixed one and leave counter alone.
 */
#include "game/controls/ChangeSpriteScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

ChangeSpriteScript::ChangeSpriteScript() = default;
ChangeSpriteScript::~ChangeSpriteScript() = default;

void ChangeSpriteScript::start() { mybutton = gameObject().getComponent<eng::Button>(); }

void ChangeSpriteScript::show(const eng::AssetPath& sprite)
{
    // The button's picture is its target graphic, or the image on its object.
    eng::Image* image = nullptr;
    // A target graphic that is unset or not an Image gives null here, which leads to the fallback;
    // with no image there either, the call changes nothing.
    if (mybutton) image = dynamic_cast<eng::Image*>(mybutton->targetGraphic.get());
    if (!image) image = gameObject().getComponent<eng::Image>();
    if (image) image->overrideSprite = sprite;
}

void ChangeSpriteScript::changeButton()
{
    show(counter % 2 == 0 ? DiabledSprite : EnableSprite);
    ++counter;
}

void ChangeSpriteScript::ifZoom() { show(EnableSprite); }
void ChangeSpriteScript::ifNotZoom() { show(DiabledSprite); }

void ChangeSpriteScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("EnableSprite", EnableSprite);
    r.field("DiabledSprite", DiabledSprite);
    // With counter at 1, the next changeButton() shows EnableSprite and leaves 2.
    r.field("counter", counter);
}

void ChangeSpriteScript::registerMethods(eng::MethodTable<ChangeSpriteScript>& m)
{
    m.add("changeButton", &ChangeSpriteScript::changeButton);
    m.add("ifZoom", &ChangeSpriteScript::ifZoom);
    m.add("ifNotZoom", &ChangeSpriteScript::ifNotZoom);
}
