/*
 * Plays named animation states on a game object and blends them into its child transforms. Clips
 * become states whose targets are bound to mixer slots once, when the state is added, so sampling
 * needs no path lookups. Play, fade and stop calls only change the flags, weights and times held
 * in the shared state list; the bones move when a pose is sampled. A step advances the enabled
 * states, samples them by layer through the mixer, stops those that have ended and delivers clip
 * events last.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <algorithm>

namespace eng {

void Animation::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("clip", clip);
    r.field("clips", clips);
    r.field("playAutomatically", playAutomatically);
    r.field("wrapMode", wrapMode);
}

// A state that is fading out is still enabled, so during a cross-fade both names appear, separated
// by a space.
void Animation::reflectState(Reflector& r)
{
    Base::reflectState(r);
    bool any = isPlaying();
    std::string names;
    for (const auto& s : states_)
        if (s->enabled()) names += (names.empty() ? "" : " ") + s->name();
    r.field("isPlaying", any);
    r.field("playing", names);
}

void Animation::registerMethods(MethodTable<Animation>& m)
{
    m.add("Play", &Animation::Play);
    m.add("CrossFade", &Animation::CrossFade);
    m.add("Stop", &Animation::Stop);
}

void Animation::awake()
{
    auto* system = engine().system<AnimationSystem>();
    if (!system) return;
    // Returns the clip's own name, not its path, because states are looked up by that name. A clip
    // given in both fields gets one state.
    auto load = [&](const AssetPath& path) -> std::string {
        if (path.empty()) return {};
        auto c = system->library().clip(path);
        if (!c) return {};
        if (!state(c->name())) addClip(c);
        return c->name();
    };
    for (const auto& p : clips) load(p);
    // This overwrites the default that addClip took from the first entry of clips. With no clip
    // set the default ends up empty, and playAutomatically starts nothing.
    defaultName_ = load(clip);
}

void Animation::onEnable()
{
    if (auto* system = engine().system<AnimationSystem>()) system->add(*this);
    if (playAutomatically && !defaultName_.empty()) play(defaultName_);
}

// No state is stopped here; enabled flags and times stay as they are for the next onEnable.
void Animation::onDisable()
{
    if (auto* system = engine().system<AnimationSystem>()) system->remove(*this);
}

// A state of the same name is replaced and destroyed, so pointers to the old one must not be kept.
// The returned pointer belongs to states_ and lasts until that state is replaced or removed.
AnimationState* Animation::addClip(std::shared_ptr<const AnimationClip> c, std::string name)
{
    if (!c) return nullptr;
    if (name.empty()) name = c->name();
    auto s = std::make_unique<AnimationState>(name, std::move(c));
    if (wrapMode != WrapMode::Default) s->setWrapMode(wrapMode);
    bindState(*s);
    auto it = std::find_if(states_.begin(), states_.end(), [&](auto& p) { return p->name() == name; });
    AnimationState* placed = s.get();
    if (it != states_.end()) *it = std::move(s);
    else states_.push_back(std::move(s));
    if (defaultName_.empty()) defaultName_ = name;
    return placed;
}

void Animation::removeClip(std::string_view name)
{
    std::erase_if(states_, [&](auto& p) { return p->name() == name; });
}

AnimationState* Animation::state(std::string_view name)
{
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const
{
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::bindState(AnimationState& s)
{
    const AnimationClip& c = s.clip();
    // One slot per clip target, in the clip's order; -1 marks a target with no matching transform.
    s.bindings_.assign(size_t(c.targetCount()), -1);
    for (int i = 0; i < c.targetCount(); ++i) {
        const std::string& path = c.targetPath(i);
        // An empty path means the object's own transform.
        Transform* t = path.empty() ? &transform() : transform().find(path);
        if (t) {
            s.bindings_[size_t(i)] = mixer_.bind(*t);
        } else {
            // A clip made for another model: animate what matches, say what does not.
            logWarning("animation clip '" + c.name() + "' on '" + gameObject().name() + "': no child '" + path +
                       "'");
        }
    }
}

AnimationState* Animation::findOrReport(std::string_view name, const char* action)
{
    AnimationState* s = state(name);
    if (!s)
        logError(std::string("cannot ") + action + " animation '" + std::string(name) + "' on '" +
                 gameObject().name() + "': no such clip");
    return s;
}

void Animation::stopState(AnimationState& s)
{
    s.setEnabled(false);
    s.time_ = 0.0f;
}

// Does not rewind: a state that is already running carries on from its current time, while one
// ended by stopState begins at 0.
bool Animation::play(std::string_view name, PlayMode mode)
{
    AnimationState* s = findOrReport(name, "play");
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && (mode == PlayMode::StopAll || o->layer() == s->layer())) stopState(*o);
    s->setEnabled(true);
    s->setWeight(1.0f);
    return true;
}

bool Animation::play()
{
    if (defaultName_.empty()) return false;
    return play(defaultName_);
}

bool Animation::crossFade(std::string_view name, float fadeLength, PlayMode mode)
{
    AnimationState* s = findOrReport(name, "cross-fade");
    if (!s) return false;
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled()) continue;
        if (mode == PlayMode::StopAll || o->layer() == s->layer()) o->startFade(0.0f, fadeLength, true);
    }
    if (!s->enabled()) {
        s->setEnabled(true);
        // Needed because stopState leaves the old weight in place.
        s->weight_ = 0.0f;  // a stopped state fades in from nothing
    }
    s->startFade(1.0f, fadeLength, false);
    // With no fade time the outgoing states stop now instead of staying enabled until the next
    // step.
    if (fadeLength <= 0.0f) {
        for (auto& o : states_)
            if (o->stopWhenFaded_) stopState(*o);
    }
    return true;
}

// Leaves the other states alone. Fading to 0 does not stop the state either: it stays enabled, and
// its time and events run on unheard in the pose.
bool Animation::blend(std::string_view name, float targetWeight, float fadeLength)
{
    AnimationState* s = findOrReport(name, "blend");
    if (!s) return false;
    if (!s->enabled()) {
        s->setEnabled(true);
        s->weight_ = 0.0f;
    }
    s->startFade(targetWeight, fadeLength, false);
    return true;
}

void Animation::rewind(std::string_view name)
{
    if (AnimationState* s = state(name)) {
        s->time_ = 0.0f;
        s->justStarted_ = true;
    }
}

void Animation::rewind()
{
    for (auto& s : states_) {
        s->time_ = 0.0f;
        s->justStarted_ = true;
    }
}

void Animation::stop()
{
    for (auto& s : states_) stopState(*s);
}

void Animation::stop(std::string_view name)
{
    if (AnimationState* s = state(name)) stopState(*s);
}

bool Animation::isPlaying(std::string_view name) const
{
    const AnimationState* s = state(name);
    return s && s->enabled();
}

bool Animation::isPlaying() const
{
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled(); });
}

void Animation::sample() { samplePose(); }

void Animation::samplePose()
{
    // Builds the list of distinct layers in use, highest first: states on layers 0, 2 and 0 give
    // 2, 0. If nothing has weight, the mixer is not run and the bones keep their last pose.
    layers_.clear();
    for (auto& s : states_)
        if (s->enabled() && s->weight() > 0.0f) layers_.push_back(s->layer());
    if (layers_.empty()) return;
    std::sort(layers_.begin(), layers_.end(), std::greater<int>());
    layers_.erase(std::unique(layers_.begin(), layers_.end()), layers_.end());

    mixer_.beginFrame();
    for (int layer : layers_) {
        mixer_.beginLayer();
        for (auto& s : states_) {
            if (!s->enabled() || s->weight() <= 0.0f || s->layer() != layer) continue;
            // The state's time runs on unwrapped and is folded into the clip only here.
            float local = WrapTime(s->time(), s->length(), s->effectiveWrapMode());
            s->clip().sample(local, s->bindings_, mixer_, s->weight());
        }
        mixer_.endLayer();
    }
    mixer_.apply();
}

void Animation::step(float deltaTime)
{
    std::vector<AnimationState*> ended;
    std::vector<const AnimationEvent*> passed;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled()) continue;
        if (s.fadeRate_ > 0.0f) {
            // The equality test below relies on MoveTowards landing exactly on the target instead
            // of passing it.
            s.weight_ = MoveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * deltaTime);
            if (s.weight_ == s.fadeTarget_) s.fadeRate_ = 0.0f;
        }
        if (s.stopWhenFaded_ && s.weight_ <= 0.0f) {
            ended.push_back(&s);
            continue;
        }
        const float from = s.time_;
        const float to = from + deltaTime * s.speed_;
        const WrapMode mode = s.effectiveWrapMode();
        passed.clear();
        // Takes the unwrapped span of this step, before a Once clip is clamped, so the whole move
        // is covered.
        s.clip().collectEvents(from, to, mode, s.justStarted_, passed);
        for (const AnimationEvent* e : passed) pending_.push_back({s.clip_, e});
        s.justStarted_ = false;
        s.time_ = to;
        if (mode == WrapMode::Once) {
            // Sample the last pose this frame, then stop.
            const float len = s.length();
            // With length 1.0, time 0.95 and a move of 0.1, the new time 1.05 is set back to 1.0
            // for sampling.
            if (s.speed_ >= 0.0f && to >= len) {
                s.time_ = len;
                ended.push_back(&s);
            } else if (s.speed_ < 0.0f && to <= 0.0f) {
                s.time_ = 0.0f;
                ended.push_back(&s);
            }
        }
    }
    samplePose();
    // Must follow samplePose: stopping disables the state and resets its time, which would lose
    // the final pose.
    for (AnimationState* s : ended) stopState(*s);
    // Comes last because handlers may change states_, which the loop and the pointers in ended
    // rely on.
    fireEvents();
}

void Animation::fireEvents()
{
    if (pending_.empty()) return;
    // Handlers may play, stop or remove states, or disable this object; the
    // list is taken first so they can.
    std::vector<PendingEvent> events;
    events.swap(pending_);
    Ref<GameObject> self(&gameObject());
    for (const auto& p : events) {
        // Events left over at this point are dropped, since pending_ has already been emptied.
        if (!self || !self->activeInHierarchy()) break;  // a handler may hide the object
        p.clip->sendEvent(*self, *p.event);
    }
}

} // namespace eng
