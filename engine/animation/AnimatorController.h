#pragma once
// What an Animator runs: states (a procedural pose or a clip), the parameters
// they depend on and the rules that move between them. Read from
// content/animators/*.json or built in code; actorDefault() serves actors
// that name no controller.
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimationClip;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
    std::string parameter;
    Test test = Test::IsTrue;
    float value = 0.0f;
};

struct AnimatorStateDef {
    std::string name;
    std::string pose;                            // a procedural pose, or empty
    std::shared_ptr<const AnimationClip> clip;   // or a clip; neither holds still
    float speed = 1.0f;
    float blend = -1.0f;                         // blend time into this state; < 0: the controller's
    bool final = false;                          // flags and any-state rules do not leave it
    Vec3 rootVelocity{0, 0, 0};                  // local m/s moved while applyRootMotion is on
};

struct AnimatorTransition {
    std::string from;  // a state name, or empty for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers are consumed
    float blend = -1.0f;                         // < 0: the target state's blend time
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    float blend = 0.25f;
    // Setting a bool parameter true enters the state of the same name; clearing
    // it leaves that state again (to another raised flag's state or the default).
    bool flagStates = true;

    int findState(std::string_view stateName) const;
    int defaultStateIndex() const;
    const AnimatorParameter* findParameter(std::string_view parameterName) const;
    float blendInto(int state) const;

    // Idle by default, and Walk, Run, Dying (final), Stand, Talk and Terrified
    // entered by flags of those names.
    static std::shared_ptr<const AnimatorController> actorDefault();
};

} // namespace eng
