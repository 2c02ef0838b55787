/*
 * Keeps a list of references to the animated components that have joined and steps the live,
 * enabled ones with the frame's delta time. Animations go first, then Animators. Leaving only
 * empties a slot, and the slots are compacted once both walks are over, so components may come and
 * go while they run.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine, std::filesystem::path contentRoot)
    : engine_(engine), library_(std::move(contentRoot))
{
}

template <class T>
static void addOnce(std::vector<Ref<T>>& list, T& c)
{
    for (auto& r : list)
        if (r.get() == &c) return;
    list.emplace_back(&c);
}

template <class T>
static void removeFrom(std::vector<Ref<T>>& list, T& c)
{
    // Cleared, not erased: the list may be being walked by afterUpdate.
    for (auto& r : list)
        if (r.get() == &c) r.reset();
}

void AnimationSystem::add(Animation& a) { addOnce(animations_, a); }
void AnimationSystem::remove(Animation& a) { removeFrom(animations_, a); }
void AnimationSystem::add(Animator& a) { addOnce(animators_, a); }
void AnimationSystem::remove(Animator& a) { removeFrom(animators_, a); }

void AnimationSystem::afterUpdate()
{
    // The size is read again on every pass, so a component appended by a handler during its own
    // list's walk is stepped in this same frame.
    const float dt = engine_.time().deltaTime();
    // Index loops: event handlers may enable more animated objects.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i].get(); a && a->isActiveAndEnabled()) a->step(dt);
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled()) a->step(dt);
    std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace eng
