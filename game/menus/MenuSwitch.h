#pragma once
// Shows and hides objects from button bindings at once, for the little
// panels that need no transition (a skin's buy bar, a dialog's close box).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class MenuSwitch : public eng::Behaviour {
    TM_COMPONENT(MenuSwitch, eng::Behaviour)
public:
    void Show(eng::GameObject* target);
    void Hide(eng::GameObject* target);
    void Toggle(eng::GameObject* target);

    static void registerMethods(eng::MethodTable<MenuSwitch>& m);
};
