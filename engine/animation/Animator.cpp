/*
 * Moves one controller state at a time through its pose or clip and writes the result to the
 * object's transforms. Game code only stores parameters; the next step() reads them in
 * chooseState(), then advances the clocks, samples the pose, applies root motion and sends clip
 * events, in that order. Every change of state goes through enter(), which restarts the state's
 * time and, for a blend, records the pose to fade from. current_ indexes both the controller's
 * states and clipBindings_, with -1 for no state, so install() binds a controller before entering
 * it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ActorPoses.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

void Animator::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("controller", controller);
    r.field("applyRootMotion", applyRootMotion);
    r.field("speed", speed);
}

void Animator::reflectState(Reflector& r)
{
    Base::reflectState(r);
    std::string state = currentState();
    float time = stateTime_;
    r.field("currentState", state);
    r.field("stateTime", time);
    r.beginRecord("parameters");
    for (const Parameter& p : params_) {
        if (p.type == AnimatorParameterType::Float) {
            float v = p.value;
            r.field(p.name.c_str(), v);
        } else if (p.type == AnimatorParameterType::Int) {
            int v = int(p.value);
            r.field(p.name.c_str(), v);
        } else {
            // Triggers share this branch with bools, so one that is still pending reads as true.
            bool v = p.value != 0.0f;
            r.field(p.name.c_str(), v);
        }
    }
    r.endRecord();
}

void Animator::registerMethods(MethodTable<Animator>& m)
{
    m.add("SetTrigger", &Animator::SetTrigger);
    m.add("Play", &Animator::Play);
}

// ---- parameters ----

Animator::Parameter& Animator::parameter(std::string_view name, AnimatorParameterType type)
{
    // A parameter keeps the type it was created with; the type argument counts only when the name
    // is new.
    for (auto& p : params_)
        if (p.name == name) return p;
    // Growing the vector can move its elements, so a returned reference holds only until the next
    // parameter is added.
    params_.push_back({std::string(name), type, 0.0f, 0});
    return params_.back();
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const
{
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value)
{
    Parameter& p = parameter(name, AnimatorParameterType::Bool);
    bool was = p.value != 0.0f;
    p.value = value ? 1.0f : 0.0f;
    // Only a change from false to true takes a new number. With Walk raised as 1 and Run as 2,
    // setting Walk to true again leaves Run the most recent; clearing Walk and setting it again
    // makes it 3.
    if (value && !was) p.raised = ++raiseCount_;
}

bool Animator::getBool(std::string_view name) const
{
    const Parameter* p = findParameter(name);
    return p && p->value != 0.0f;
}

void Animator::setFloat(std::string_view name, float value) { parameter(name, AnimatorParameterType::Float).value = value; }

float Animator::getFloat(std::string_view name) const
{
    const Parameter* p = findParameter(name);
    return p ? p->value : 0.0f;
}

void Animator::setInteger(std::string_view name, int value)
{
    // Integers share the float storage, which is exact up to 16,777,216 in either direction.
    parameter(name, AnimatorParameterType::Int).value = float(value);
}

int Animator::getInteger(std::string_view name) const
{
    const Parameter* p = findParameter(name);
    return p ? int(p->value) : 0;
}

void Animator::setTrigger(std::string_view name) { parameter(name, AnimatorParameterType::Trigger).value = 1.0f; }
void Animator::resetTrigger(std::string_view name) { parameter(name, AnimatorParameterType::Trigger).value = 0.0f; }

// ---- controller ----

void Animator::awake()
{
    // A controller installed from code before this point takes precedence over the authored path.
    if (controller_) return;
    if (controller.empty()) {
        install(AnimatorController::actorDefault(), false);
    } else if (auto* system = engine().system<AnimationSystem>()) {
        // A controller that fails to load has been reported; the animator then holds still.
        if (auto c = system->library().controller(controller)) install(std::move(c), false);
    } else {
        logError("animator on '" + gameObject().name() + "': no animation system to load " + controller.path);
    }
}

void Animator::setController(const AssetPath& path)
{
    auto* system = isAttached() && gameObject().scene() ? engine().system<AnimationSystem>() : nullptr;
    if (!system) {
        logError("animator on '" + (isAttached() ? gameObject().name() : std::string("?")) +
                 "': no animation system to load " + path.path);
        return;
    }
    // The path and the running controller change only after a successful load; otherwise the old
    // controller keeps playing.
    if (auto c = system->library().controller(path)) {
        controller = path;
        setController(std::move(c));
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) { install(std::move(c), true); }

void Animator::install(std::shared_ptr<const AnimatorController> c, bool blendIn)
{
    controller_ = std::move(c);
    current_ = -1;
    // A null controller leaves no current state, and step() then does nothing.
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        // Values that already exist win over the defaults, so parameters set before awake() or
        // under an earlier controller carry over.
        if (findParameter(p.name)) continue;
        params_.push_back({p.name, p.type, p.defaultValue, 0});
        // A bool that defaults to true counts as raised, or chooseState() could not rank it
        // against the other flags.
        if (p.type == AnimatorParameterType::Bool && p.defaultValue != 0.0f) params_.back().raised = ++raiseCount_;
    }
    if (isAttached()) {
        bindController();
        // Raise numbers start at 1, so 0 matches none and flags that are still up apply to the new
        // controller too.
        flagSeen_ = 0;
        int d = controller_->defaultStateIndex();
        // At run time the new controller blends in from the pose on screen.
        enter(d, blendIn ? controller_->blendInto(d) : 0.0f, false);
    }
}

void Animator::bindController()
{
    // The rig is bound once, so its rest pose stays the one from the first binding and not
    // whatever pose is showing when controllers switch.
    if (!rig_.bound()) rig_.bind(transform(), mixer_);
    clipBindings_.assign(controller_->states.size(), {});
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const AnimationClip* clip = controller_->states[s].clip.get();
        if (!clip) continue;
        auto& b = clipBindings_[s];
        // -1 marks a clip target with no matching transform below this object; an empty path means
        // the object itself.
        b.assign(size_t(clip->targetCount()), -1);
        for (int i = 0; i < clip->targetCount(); ++i) {
            const std::string& path = clip->targetPath(i);
            if (Transform* t = path.empty() ? &transform() : transform().find(path)) b[size_t(i)] = mixer_.bind(*t);
        }
    }
}

const std::string& Animator::currentState() const
{
    static const std::string none;
    return controller_ && current_ >= 0 ? controller_->states[size_t(current_)].name : none;
}

void Animator::play(std::string_view state, float blendTime)
{
    int s = controller_ ? controller_->findState(state) : -1;
    if (s < 0) {
        logError("animator on '" + gameObject().name() + "': no state '" + std::string(state) + "'");
        return;
    }
    enter(s, blendTime, false);
}

void Animator::enter(int state, float blendTime, bool byFlag)
{
    if (state < 0) return;
    // Entering the current state again is allowed and restarts it. A snapshot left from an
    // unfinished blend is dropped, because a new one captures the partly blended pose.
    snapshot_.clear();
    if (blendTime > 0.0f) {
        // Blend from what is on screen now, whatever produced it.
        for (int b = 0; b < mixer_.bindingCount(); ++b)
            if (Transform* t = mixer_.transform(b))
                snapshot_.push_back({b, t->localPosition(), t->localRotation(), t->localScale()});
    }
    current_ = state;
    enteredByFlag_ = byFlag;
    justEntered_ = true;
    stateTime_ = 0.0f;
    // A zero or negative blend time is a cut: samplePose() then gives the new state full weight at
    // once.
    blendTime_ = std::max(0.0f, blendTime);
    blendElapsed_ = 0.0f;
}

void Animator::onEnable()
{
    if (auto* system = engine().system<AnimationSystem>()) system->add(*this);
    // Re-enabled: start over from the default state, then let raised flags apply again.
    if (controller_) enter(controller_->defaultStateIndex(), 0.0f, false);
    flagSeen_ = 0;
}

void Animator::onDisable()
{
    if (auto* system = engine().system<AnimationSystem>()) system->remove(*this);
}

// ---- stepping ----

bool Animator::conditionsHold(const AnimatorTransition& t) const
{
    // A transition without conditions holds at once. A parameter nobody has set reads as 0, so
    // IsFalse, or Less with a value of 1, holds for it.
    for (const auto& c : t.conditions) {
        const Parameter* p = findParameter(c.parameter);
        float v = p ? p->value : 0.0f;
        bool ok = false;
        switch (c.test) {
        case AnimatorCondition::Test::IsTrue: ok = v != 0.0f; break;
        case AnimatorCondition::Test::IsFalse: ok = v == 0.0f; break;
        case AnimatorCondition::Test::Greater: ok = v > c.value; break;
        case AnimatorCondition::Test::Less: ok = v < c.value; break;
        case AnimatorCondition::Test::Equals: ok = v == c.value; break;
        case AnimatorCondition::Test::NotEquals: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::chooseState()
{
    const AnimatorController& c = *controller_;
    const AnimatorStateDef& cur = c.states[size_t(current_)];

    // Rules are tried in their listed order, ahead of the flags, and the first that holds ends the
    // search, so a step makes at most one change.
    for (const auto& t : c.transitions) {
        // An any-state rule skips its own target, which would otherwise restart on each step while
        // the conditions hold. A rule that names its source state can leave even a final one.
        bool from = t.from.empty() ? (!cur.final && t.to != cur.name) : t.from == cur.name;
        if (!from || !conditionsHold(t)) continue;
        for (const auto& cond : t.conditions)
            for (auto& p : params_)
                if (p.name == cond.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0.0f;
        int to = c.findState(t.to);
        enter(to, t.blend >= 0.0f ? t.blend : c.blendInto(to), false);
        return;
    }

    if (!c.flagStates || cur.final) return;
    // The most recently raised flag that names a state.
    const Parameter* best = nullptr;
    int bestState = -1;
    for (const auto& p : params_) {
        if (p.type != AnimatorParameterType::Bool || p.value == 0.0f) continue;
        int s = c.findState(p.name);
        if (s >= 0 && (!best || p.raised > best->raised)) {
            best = &p;
            bestState = s;
        }
    }
    // Each raise is acted on once, so a flag that stays up does not undo a later play() or
    // transition. The test is for a difference, not a higher number: with Walk raised as 1 and Run
    // as 2, clearing Run makes Walk the best, 1 differs from 2, and Walk is entered.
    if (best && best->raised != flagSeen_) {
        flagSeen_ = best->raised;
        // If the flag's state is already running it is not restarted, only marked as held by the
        // flag, so that clearing the flag leaves it.
        if (bestState != current_) enter(bestState, c.blendInto(bestState), true);
        else enteredByFlag_ = true;
        return;
    }
    // The flag that brought us here was cleared: fall back.
    if (enteredByFlag_ && !getBool(cur.name)) {
        if (best) {
            flagSeen_ = best->raised;
            enter(bestState, c.blendInto(bestState), true);
        } else {
            int d = c.defaultStateIndex();
            enter(d, c.blendInto(d), false);
        }
    }
}

void Animator::samplePose(float previousTime)
{
    const AnimatorStateDef& st = controller_->states[size_t(current_)];
    // Weight of the new state; the snapshot gets the rest. With a blend of 0.25 s and 0.1 s
    // elapsed, the state counts 0.4 and the old pose 0.6.
    float w = blendTime_ > 0.0f ? std::min(1.0f, blendElapsed_ / blendTime_) : 1.0f;

    // A procedural pose on its own (no blend running) needs no mixing: most
    // actors, most of the time.
    if (w >= 1.0f && !st.pose.empty()) {
        ActorPoses::apply(st.pose, stateTime_, rig_, mixer_);
        snapshot_.clear();
        return;
    }
    mixer_.beginFrame();
    mixer_.beginLayer();
    if (w < 1.0f)
        for (const auto& s : snapshot_) mixer_.addCurrentPose(s.binding, s.position, s.rotation, s.scale, 1.0f - w);
    if (!st.pose.empty()) {
        ActorPoses::evaluate(st.pose, stateTime_, rig_, mixer_, w);
    } else if (st.clip) {
        // Inside a state machine a clip that ends holds its last pose.
        WrapMode mode = st.clip->wrapMode();
        // Default and Once therefore clamp as well.
        if (mode != WrapMode::Loop && mode != WrapMode::PingPong) mode = WrapMode::ClampForever;
        st.clip->sample(WrapTime(stateTime_, st.clip->length(), mode), clipBindings_[size_t(current_)], mixer_, w);
        events_.clear();
        // Events are collected over the unwrapped span from the previous to the new time, while
        // the pose above uses the wrapped time.
        st.clip->collectEvents(previousTime, stateTime_, mode, justEntered_, events_);
    }
    mixer_.endLayer();
    mixer_.apply();
    if (w >= 1.0f) snapshot_.clear();
}

void Animator::step(float deltaTime)
{
    if (!controller_ || current_ < 0) return;
    chooseState();
    // Handlers below may switch controllers; keep this one alive until they are done.
    std::shared_ptr<const AnimatorController> running = controller_;
    // Taken after chooseState(), so a state entered in this step is also advanced and sampled in
    // it.
    const AnimatorStateDef& st = running->states[size_t(current_)];
    float previous = stateTime_;
    float rate = speed * st.speed;
    // Playback speed scales the state's time but not the blend. At speed 2 and state speed 1.5, a
    // 0.02 s step plays 0.06 s of the state and 0.02 s of the blend.
    stateTime_ += deltaTime * rate;
    blendElapsed_ += deltaTime;
    // A procedural pose collects no events, so the list must be emptied here too.
    events_.clear();
    samplePose(previous);
    justEntered_ = false;

    // Movement follows the playback rate, so a negative speed moves the object backwards. It
    // starts at full velocity, whatever the blend weight.
    if (applyRootMotion && st.rootVelocity != Vec3(0.0f)) transform().translate(st.rootVelocity * (deltaTime * rate));

    if (events_.empty() || !st.clip) return;
    std::vector<const AnimationEvent*> events;
    // A handler may destroy this animator or change its state, so the loop works from locals
    // alone: this list, self, and st, which running keeps alive.
    events.swap(events_);
    Ref<GameObject> self(&gameObject());
    for (const AnimationEvent* e : events) {
        // Once the object is gone or inactive, the remaining events of this step are dropped.
        if (!self || !self->activeInHierarchy()) break;
        st.clip->sendEvent(*self, *e);
    }
}

} // namespace eng
