#pragma once
// An escape trigger on a target's or vehicle's way out, and (on RESCUE 2's
// walk runner) the timer of the interrogator's walk to the hostage.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class GameplayScript;
class SceneManagetScript;

namespace eng {
class Collider;
}

class failHnadler : public eng::Behaviour {
    TM_COMPONENT(failHnadler, eng::Behaviour)
public:
    // A scripted walk may no longer start (a target died, or the walk began).
    static inline bool isdead = false;
    // The interrogator's walk has begun.
    static inline bool isWalking = false;

    eng::Ref<SceneManagetScript> manager;
    eng::Ref<GameplayScript> handlr;

    void walkCall();  // Walk after 10 s
    void Walk();

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<failHnadler>& m);

private:
    void findLinks();
    void coverEscape(eng::GameObject& entering);
    void rescueChecks(eng::GameObject& entering);
};
