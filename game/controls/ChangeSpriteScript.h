#pragma once
// Swaps an on-screen button's picture between its "on" and "off" sprites.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Button;
}

class ChangeSpriteScript : public eng::Behaviour {
    TM_COMPONENT(ChangeSpriteScript, eng::Behaviour)
public:
    ChangeSpriteScript();
    ~ChangeSpriteScript() override;

    eng::AssetPath EnableSprite;
    eng::AssetPath DiabledSprite;
    int counter = 0;  // toggles so far

    // Off on even counts, on on odd ones; the first call shows the off sprite.
    void changeButton();
    void ifZoom();
    void ifNotZoom();

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<ChangeSpriteScript>& m);

private:
    void show(const eng::AssetPath& sprite);

    eng::Ref<eng::Button> mybutton;
};
