#pragma once
// Hides its own object when a button or an animation event says so.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class disableimage : public eng::Behaviour {
    TM_COMPONENT(disableimage, eng::Behaviour)
public:
    void diableThis();
    static void registerMethods(eng::MethodTable<disableimage>& m);
};
