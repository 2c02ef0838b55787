/*
 * Finds states and parameters by name, works out blend times and builds the built-in actor
 * controller. Searches are linear and the first match wins. The built-in controller is made on
 * first use and then shared.
 */
#include "engine/animation/AnimatorController.h"

namespace eng {

int AnimatorController::findState(std::string_view stateName) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const
{
    if (states.empty()) return -1;
    int i = defaultState.empty() ? 0 : findState(defaultState);
    // A defaultState that matches no state also ends up at index 0, so -1 is returned only for a
    // controller without states.
    return i < 0 ? 0 : i;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view parameterName) const
{
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

float AnimatorController::blendInto(int state) const
{
    if (state < 0 || state >= int(states.size())) return blend;
    float b = states[size_t(state)].blend;
    // Zero is a real blend time, an instant switch; only a negative value takes the controller's.
    return b >= 0.0f ? b : blend;
}

static std::shared_ptr<const AnimatorController> buildActorDefault()
{
    auto c = std::make_shared<AnimatorController>();
    c->name = "Actor";
    auto pose = [&](const char* stateName, const char* poseName) {
        AnimatorStateDef s;
        s.name = stateName;
        s.pose = poseName;
        c->states.push_back(s);
        // Points into the states vector, so it holds only until the next push_back: Dying is
        // finished before Stand is added.
        return &c->states.back();
    };
    pose("Idle", "idle");
    pose("Walk", "walk");
    pose("Run", "run");
    AnimatorStateDef* dying = pose("Dying", "dying");
    dying->final = true;
    dying->blend = 0.1f;
    pose("Stand", "stand")->blend = 0.5f;
    pose("Talk", "talk");
    pose("Terrified", "terrified");
    c->defaultState = "Idle";
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::actorDefault()
{
    // Immutable once built, so every actor can share it.
    static const std::shared_ptr<const AnimatorController> shared = buildActorDefault();
    return shared;
}

} // namespace eng
