#pragma once
// Put on a dead character: clears the mission's fresh-kill flag after half a
// second and removes the body after a while.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class RemoveBody : public eng::Behaviour {
    TM_COMPONENT(RemoveBody, eng::Behaviour)
public:
    float bodyStayTime = 8.0f;  // seconds before the body goes

    // Clears GameplayScript.isDie: a later head hit no longer counts as a headshot.
    void isdieFalse();

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<RemoveBody>& m);
};
