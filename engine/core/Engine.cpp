/*
 * Drives the frame loop and owns the life of objects from cloning to teardown. Each tick advances
 * the clocks, starts queued behaviours, runs the step lists with the system hooks between them,
 * and leaves destruction and scene changes to the end. Calls to destroy therefore only queue a
 * request, which lets callbacks keep using the object for the rest of the frame. Two scenes exist
 * side by side: the active one, which can be replaced, and the persistent one, whose objects
 * survive that.
 */
#include "engine/core/Engine.h"

#include "engine/core/Cloner.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

// The registry is held by reference and must outlive the engine. scenes_ receives the engine
// before either scene exists, so its constructor cannot use them.
Engine::Engine(const TypeRegistry& types, uint64_t seed)
    : types_(types), random_(seed), scheduler_(time_), scenes_(*this)
{
    active_ = makeScene("Untitled", -1);
    active_->activate();
    persistent_ = makeScene("DontDestroyOnLoad", -1);
    persistent_->activate();
}

Engine::~Engine()
{
    // Systems persist their data while both scenes and all systems still exist.
    flush();
    // Scenes go before the systems their components talk to.
    active_.reset();
    persistent_.reset();
    systems_.clear();
}

std::unique_ptr<Scene> Engine::makeScene(std::string name, int buildIndex)
{
    return std::make_unique<Scene>(*this, std::move(name), buildIndex);
}

void Engine::queueStart(Behaviour& b)
{
    // startQueued_ keeps a behaviour from entering the queue twice, for example when it is
    // disabled and enabled again before the queue runs.
    if (b.startQueued_ || b.started_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

// Clearing `out` before the swap leaves the queue empty and lets the two vectors trade buffers.
// Transforms that have died since queueing stay in `out` as null refs, so the caller must test
// each one.
void Engine::takeMovedTransforms(std::vector<Ref<Transform>>& out)
{
    out.clear();
    out.swap(movedTransforms_);
    for (auto& r : out)
        if (Transform* t = r.get()) t->queued_ = false;
}

void Engine::runPendingStarts()
{
    // Index loop: a Start may enable or create more behaviours.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // Take the pointer out of the queue, since start() may append to it and move its storage.
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        if (b->started_ || !b->isActiveAndEnabled()) {
            // A behaviour disabled before its first frame starts when it is enabled again.
            if (!b->started_) b->startQueued_ = false;
            continue;
        }
        // Set before start() so that disabling and enabling from inside it cannot queue a second
        // start.
        b->started_ = true;
        b->start();
        // start() may have disabled the behaviour. It then stays out of the lists, and setEnabled
        // joins it later because started_ is set.
        if (b->enabledNotified_) lists_.join(*b);
    }
    startQueue_.clear();
}

void Engine::tick(double unscaledDelta)
{
    time_.beginFrame(unscaledDelta);
    for (auto& s : systems_) s->beforeFrame();

    // Start comes before the fixed steps, so a behaviour waiting here has started by its first
    // fixedUpdate.
    runPendingStarts();
    lists_.settle();

    // May be zero or several steps for one frame, depending on the clock.
    int steps = time_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.setInFixedStep(true, i);
        lists_.run(UpdateLists::Fixed, [](Behaviour& b) { b.fixedUpdate(); });
        for (auto& s : systems_) s->fixedStep();
        time_.setInFixedStep(false);
    }

    // A second pass for behaviours that fixed updates or systems created or enabled, so they start
    // before this frame's update.
    runPendingStarts();
    lists_.lateStartsDone();
    lists_.run(UpdateLists::Update, [](Behaviour& b) { b.update(); });
    scheduler_.run();
    for (auto& s : systems_) s->afterUpdate();
    lists_.run(UpdateLists::Late, [](Behaviour& b) { b.lateUpdate(); });
    for (auto& s : systems_) s->afterLateUpdate();
    lists_.run(UpdateLists::GUI, [](Behaviour& b) { b.onGUI(); });

    processDestroys(false);
    scenes_.endOfFrame();
    for (auto& s : systems_) s->endFrame();
}

void Engine::runFrames(int frames, double frameTime)
{
    for (int i = 0; i < frames; ++i) tick(frameTime);
}

void Engine::runSeconds(double seconds, double frameTime)
{
    // Rounds to the nearest whole frame: 0.02 s at 1/60 s is 1.2 frames, plus 0.5 gives 1.7, cut
    // to 1.
    int frames = int(seconds / frameTime + 0.5);
    runFrames(frames, frameTime);
}

GameObject& Engine::instantiate(const GameObject& original, Transform* parent)
{
    // The copy goes to the parent's scene if it has one, otherwise to the active scene.
    Scene& target = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *active_;
    auto copy = Cloner::cloneTree(original, types_);
    // `ref` stays valid after the pointer is moved into its owner's list, because only ownership
    // changes hands, not the object's address.
    GameObject& ref = *copy;
    // Place the clone without waking it, then wake it in scene order.
    ref.setSceneRecursive(&target);
    if (parent) {
        ref.parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(copy));
    } else {
        target.roots_.push_back(std::move(copy));
    }
    ref.transform().markDirty();
    lists_.arrived(ref);
    // Must come last, once scene, parent and list order are settled. A child takes its parent's
    // active state, while a root depends on whether the scene is live.
    ref.refreshActive(parent ? parent->gameObject().activeInHierarchy() : target.isLive());
    return ref;
}

GameObject& Engine::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent)
{
    // Position the clone before it wakes so its creation step sees where it is.
    Scene& target = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *active_;
    auto copy = Cloner::cloneTree(original, types_);
    GameObject& ref = *copy;
    ref.setSceneRecursive(&target);
    if (parent) {
        ref.parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(copy));
    } else {
        target.roots_.push_back(std::move(copy));
    }
    ref.transform().markDirty();
    ref.transform().setPosition(position);
    ref.transform().setRotation(rotation);
    lists_.arrived(ref);
    ref.refreshActive(parent ? parent->gameObject().activeInHierarchy() : target.isLive());
    return ref;
}

void Engine::destroy(GameObject& object, float delay)
{
    // A negative delay counts as zero, which makes the object due at the end of the current frame.
    // The life token lets processDestroys notice that the target died earlier.
    destroys_.push_back({object.lifeToken(), &object, true, time_.timeAsDouble() + std::max(0.0f, delay)});
}

void Engine::destroy(Component& component, float delay)
{
    destroys_.push_back({component.lifeToken(), &component, false,
                         time_.timeAsDouble() + std::max(0.0f, delay)});
}

void Engine::processDestroys(bool all)
{
    if (destroys_.empty()) return;
    double now = time_.timeAsDouble();
    // Due entries are copied out and removed before any teardown, because onDisable and onDestroy
    // may call destroy and grow destroys_. Requests made that way wait for the next pass. The 1e-9
    // margin absorbs rounding in the summed times.
    std::vector<PendingDestroy> due;
    for (auto& d : destroys_)
        if (all || d.due <= now + 1e-9) due.push_back(d);
    std::erase_if(destroys_, [&](const PendingDestroy& d) { return all || d.due <= now + 1e-9; });
    for (auto& d : due) {
        if (d.life.expired()) continue;  // already gone with its parent or scene
        if (d.isObject) teardown(*static_cast<GameObject*>(d.target));
        else teardown(*static_cast<Component*>(d.target));
    }
}

// Walks parents before children. Each behaviour leaves the update lists and the scheduler before
// its onDestroy, and components that never woke get no onDestroy.
static void runDestroySteps(GameObject& o, Scheduler& scheduler, UpdateLists& lists)
{
    for (auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        if (c->isBehaviour()) {
            lists.forget(static_cast<Behaviour&>(*c));
            scheduler.forget(static_cast<Behaviour&>(*c));
        }
        if (c->isAwake()) c->onDestroy();
    }
    for (auto& ch : o.children()) runDestroySteps(*ch, scheduler, lists);
}

void Engine::teardown(GameObject& object)
{
    if (object.isDestroyed()) return;
    // Deactivate first, while the whole tree is still intact, then run the destroy steps.
    object.refreshActive(false);
    runDestroySteps(object, scheduler_, lists_);
    object.destroyed_ = true;
    // Release ownership; the tree goes with it.
    if (GameObject* p = object.parent_) {
        auto& list = p->children_;
        // Erasing the owning pointer frees the object, so `object` must not be used after this. A
        // root is freed when `owned` goes out of scope.
        std::erase_if(list, [&](auto& c) { return c.get() == &object; });
    } else if (Scene* s = object.scene_) {
        auto owned = s->releaseRoot(object);
    }
}

void Engine::teardown(Component& c)
{
    if (c.isDestroyed() || !c.isAttached()) return;
    GameObject& owner = c.gameObject();
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        lists_.forget(b);
        if (b.enabledNotified_) {
            // Cleared before the callback so that a setEnabled(false) inside onDisable cannot run
            // it again.
            b.enabledNotified_ = false;
            b.onDisable();
        }
        scheduler_.forget(b);
    }
    if (c.isAwake()) c.onDestroy();
    c.destroyed_ = true;
    // Frees the component; `c` dangles from here on.
    std::erase_if(owner.components_, [&](auto& p) { return p.get() == &c; });
}

void Engine::dontDestroyOnLoad(GameObject& object)
{
    // The whole tree moves, even when a child is passed in, because scenes own roots only.
    GameObject& root = object.transform().root().gameObject();
    if (root.scene() == persistent_.get()) return;
    Scene* from = root.scene();
    if (!from) return;
    auto owned = from->releaseRoot(root);
    if (!owned) return;
    root.setSceneRecursive(persistent_.get());
    persistent_->insertRoot(std::move(owned));
    lists_.moved(root);
}

GameObject* Engine::find(std::string_view nameOrPath) const
{
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = active_->findByPath(nameOrPath);
        if (!o) o = persistent_->findByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    if (auto* o = active_->findByName(nameOrPath)) return o;
    return persistent_->findByName(nameOrPath);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const
{
    auto out = active_->findAllWithTag(tag);
    auto more = persistent_->findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

void Engine::flush()
{
    for (auto& s : systems_) s->flush();
}

void Engine::replaceActiveScene(std::unique_ptr<Scene> next)
{
    // Systems save and hear of the unload while the old scene's objects are still alive.
    flush();
    for (auto& s : systems_) s->sceneUnloading(*active_);
    // Tear the old scene down with its disable and destroy steps.
    for (auto& r : active_->roots()) {
        r->refreshActive(false);
        runDestroySteps(*r, scheduler_, lists_);
    }
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                   [](const PendingDestroy& d) { return d.life.expired(); }),
                    destroys_.end());
    // Frees the old scene, which expires the life tokens of its objects; the erase below relies on
    // that.
    active_ = std::move(next);
    // Pending destroys of objects in the old scene now point at nothing.
    std::erase_if(destroys_, [](const PendingDestroy& d) { return d.life.expired(); });
    time_.markLevelLoaded();
    active_->activate();
    for (auto& s : systems_) s->sceneActivated(*active_);
}

} // namespace eng
