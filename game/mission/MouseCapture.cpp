/*
 * Asks gameplay every frame whether the player is in control and passes the answer to Input as the
 * capture flag, so no state is kept here; disabling the behaviour releases the pointer.
 */
#include "game/mission/MouseCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/mission/GameplayScript.h"

void MouseCapture::start()
{
    if (!gameplay) gameplay = gameObject().getComponent<GameplayScript>();
}

void MouseCapture::capture(bool on)
{
    if (auto* input = engine().system<eng::Input>()) input->setPointerCapture(on);
}

void MouseCapture::update() { capture(gameplay && gameplay->playerInControl()); }

void MouseCapture::onDisable() { capture(false); }

void MouseCapture::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("gameplay", gameplay);
}
