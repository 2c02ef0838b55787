#pragma once
// The clip player: named clip states that play, cross-fade, blend by weight
// and layer, and call methods by name at their events. The AnimationSystem
// steps it in scaled time after the frame's updates and routines.
#include "engine/animation/AnimationState.h"
#include "engine/animation/PoseMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PlayMode { StopSameLayer, StopAll };

class Animation : public Behaviour {
    TM_COMPONENT(Animation, eng::Behaviour)
public:
    // Authored.
    AssetPath clip;                  // the default clip
    std::vector<AssetPath> clips;    // every clip this player knows (the default is added if missing)
    bool playAutomatically = true;   // play the default clip whenever the component is enabled
    WrapMode wrapMode = WrapMode::Default;  // given to states as they are added

    void reflect(Reflector& r) override;
    // isPlaying and playing (the names of the states playing, in order, joined by spaces), for scripts.
    void reflectState(Reflector& r) override;
    static void registerMethods(MethodTable<Animation>& m);

    // States. The name defaults to the clip's name; an existing state of that
    // name is replaced.
    AnimationState* addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void removeClip(std::string_view name);
    // nullptr when there is no state of that name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    int stateCount() const { return int(states_.size()); }
    AnimationState& stateAt(int i) { return *states_[size_t(i)]; }
    const std::string& defaultClipName() const { return defaultName_; }

    // Plays a state at full weight at once, stopping the others of its layer
    // (or all). A state that is already playing is not rewound.
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool play();  // the default clip
    // Fades the state in over fadeLength seconds and the others out; they stop
    // when their weight reaches zero. Not rewound either.
    bool crossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades one state towards a weight without touching the others.
    bool blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    void rewind(std::string_view name);
    void rewind();
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Writes the pose of the current times now, without advancing them.
    void sample();

    // AnimationSystem side: advances time, samples and fires events.
    void step(float deltaTime);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // The methods content binds to (UI events, messages).
    void Play(std::string name) { play(name); }
    void CrossFade(std::string name) { crossFade(name); }
    void Stop() { stop(); }

private:
    struct PendingEvent {
        std::shared_ptr<const AnimationClip> clip;  // keeps the event alive if the state goes
        const AnimationEvent* event;
    };
    AnimationState* findOrReport(std::string_view name, const char* action);
    void bindState(AnimationState& s);
    void stopState(AnimationState& s);
    void samplePose();
    void fireEvents();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string defaultName_;
    PoseMixer mixer_;
    std::vector<PendingEvent> pending_;
    std::vector<int> layers_;  // scratch: distinct layers, highest first
};

} // namespace eng
