#pragma once
// State-machine animation for actors and props: parameters (bools, floats,
// ints, triggers) set by game code choose among the states of a controller,
// each a procedural pose or a clip, blended over the state's blend time.
// Without a controller asset it runs the built-in actor controller, so a
// flag such as "Dying" or "Run" poses a humanoid at once.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/animation/PoseMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator : public Behaviour {
    TM_COMPONENT(Animator, eng::Behaviour)
public:
    // Authored.
    AssetPath controller;          // content/animators/*.json; empty: the built-in actor controller
    bool applyRootMotion = false;  // move the object by the state's root velocity
    float speed = 1.0f;            // playback speed of every state

    void reflect(Reflector& r) override;
    // currentState, stateTime and parameters.NAME (bools read true or false), for scripts.
    void reflectState(Reflector& r) override;
    static void registerMethods(MethodTable<Animator>& m);

    // Parameters. Setting one the controller does not declare creates it.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    // Stays set until a transition consumes it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Switches the controller at run time; its default state blends in.
    void setController(std::shared_ptr<const AnimatorController> c);
    void setController(const AssetPath& path);
    const AnimatorController* runtimeController() const { return controller_.get(); }

    // Empty when there is no controller.
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return stateTime_; }
    bool isBlending() const { return blendElapsed_ < blendTime_; }
    // Enters a state directly.
    void play(std::string_view state, float blendTime = 0.0f);

    // AnimationSystem side.
    void step(float deltaTime);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // The methods content binds to.
    void SetTrigger(std::string name) { setTrigger(name); }
    void Play(std::string state) { play(state); }

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
        uint64_t raised;  // order in which bools were last set true
    };
    struct Snapshot {
        int binding;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Parameter& parameter(std::string_view name, AnimatorParameterType type);
    const Parameter* findParameter(std::string_view name) const;
    void install(std::shared_ptr<const AnimatorController> c, bool blendIn);
    void bindController();
    void enter(int state, float blendTime, bool byFlag);
    bool conditionsHold(const AnimatorTransition& t) const;
    void chooseState();
    void samplePose(float previousTime);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> params_;
    uint64_t raiseCount_ = 0;
    uint64_t flagSeen_ = 0;  // the last raised flag acted on
    int current_ = -1;
    bool enteredByFlag_ = false;
    bool justEntered_ = false;
    float stateTime_ = 0.0f;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    PoseMixer mixer_;
    HumanoidRig rig_;
    std::vector<std::vector<int>> clipBindings_;  // per controller state
    std::vector<Snapshot> snapshot_;
    std::vector<const AnimationEvent*> events_;
};

} // namespace eng
