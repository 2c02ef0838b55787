#pragma once
// Steps every enabled Animation and Animator once a frame in scaled time,
// after the updates and routines and before the late updates, and owns the
// animation assets.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

#include <filesystem>
#include <vector>

namespace eng {

class Engine;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem(Engine& engine, std::filesystem::path contentRoot);

    AnimationLibrary& library() { return library_; }

    // Components join while enabled.
    void add(Animation& a);
    void remove(Animation& a);
    void add(Animator& a);
    void remove(Animator& a);

    void afterUpdate() override;

private:
    Engine& engine_;
    AnimationLibrary library_;
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

} // namespace eng
