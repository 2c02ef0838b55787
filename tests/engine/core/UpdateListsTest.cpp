// The engine keeps its per-step lists as behaviours come and go; these tests
// hold them to what a walk of the scene in scene order would give, and to the
// frame's timing rules for changes made while a step runs.
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace coretest;
using eng::Behaviour;
using eng::Engine;
using eng::GameObject;
using eng::Ref;

namespace {

// Runs a hook in its update (and fixed update), and says so in the journal.
class Actor : public Behaviour {
    TM_COMPONENT(Actor, Behaviour)
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Actor&)> onUpdate, onFixed;

    // Writes nothing to the journal, so a test that counts entries sees updates only.
    void fixedUpdate() override
    {
        if (onFixed) onFixed(*this);
    }
    void update() override
    {
        // The label is written before the hook runs, so an actor that disables itself still counts
        // for this frame.
        if (journal) journal->push_back(label);
        if (onUpdate) onUpdate(*this);
    }
};

// One registry is built on first use and shared by all the engines these tests create.
eng::TypeRegistry& types()
{
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        r.add<Recorder>();
        r.add<Actor>();
        return r;
    }();
    return t;
}

Actor& actor(GameObject& go, std::vector<std::string>& journal, std::string label)
{
    auto& a = go.addComponent<Actor>();
    a.journal = &journal;
    a.label = std::move(label);
    return a;
}

// What a walk of both scenes gives: every started, active and enabled
// behaviour with an update, in scene order.
std::vector<Behaviour*> walk(Engine& engine)
{
    std::vector<Behaviour*> out;
    auto collect = [&](GameObject& o) {
        // The filters match the rules for getting an update: the behaviour has one, has started,
        // and is enabled on an active object. The cast is valid because isBehaviour is checked
        // first.
        for (auto& c : o.components())
            if (c->isBehaviour() && (c->frameSteps() & eng::StepUpdate)) {
                auto* b = static_cast<Behaviour*>(c.get());
                if (b->hasStarted() && b->isActiveAndEnabled()) out.push_back(b);
            }
    };
    // The active scene comes before the persistent one, and the engine's list has to follow the
    // same order to compare equal.
    engine.activeScene().forEachObject(collect);
    engine.persistentScene().forEachObject(collect);
    return out;
}

} // namespace

// While a step runs, its list is a position moving forward. A behaviour switched on further along
// still gets its turn, one already passed waits for the next frame, and one switched off ahead is
// skipped. Moves in the hierarchy change the order only from the next frame, so nobody runs twice
// or is left out.
TEST(UpdateLists, ChangesDuringAStepCountInItWhenTheyLieAhead)
{
    using Actors = std::vector<Actor*>;
    struct Case {
        const char* what;
        // Behaviours a, b, c, d on four roots in this order, all started;
        // `act` runs once, in the update of actors[actor].
        std::function<void(Actors&)> setup;
        size_t actor;
        std::function<void(Actors&)> act;
        // Labels expected in the frame where the change happens, and in the one after it.
        std::vector<std::string> thisFrame, nextFrame;
    };
    auto none = [](Actors&) {};
    // The two enabling cases show the rule. When a (index 0) enables c (index 2), c lies ahead and
    // runs at once; when c enables b (index 1), b has been passed and waits. Where b disables a,
    // dropping a from the list on the spot would shift c into b's place and skip it, so c and d
    // are expected all the same.
    const Case cases[] = {
        {"a enables c, ahead of it", [](Actors& x) { x[2]->setEnabled(false); }, 0,
         [](Actors& x) { x[2]->setEnabled(true); }, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"c enables b, right behind it: from the next frame", [](Actors& x) { x[1]->setEnabled(false); }, 2,
         [](Actors& x) { x[1]->setEnabled(true); }, {"a", "c", "d"}, {"a", "b", "c", "d"}},
        {"a disables c", none, 0, [](Actors& x) { x[2]->setEnabled(false); }, {"a", "b", "d"}, {"a", "b", "d"}},
        {"b disables a, behind it: the rest still run once", none, 1, [](Actors& x) { x[0]->setEnabled(false); },
         {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"b disables itself", none, 1, [](Actors& x) { x[1]->setEnabled(false); }, {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"b deactivates c's object", none, 1, [](Actors& x) { x[2]->gameObject().setActive(false); },
         {"a", "b", "d"}, {"a", "b", "d"}},
        {"c moves to the front: its place changes next frame", none, 2,
         [](Actors& x) { x[2]->transform().setSiblingIndex(0); }, {"a", "b", "c", "d"}, {"c", "a", "b", "d"}},
        {"b moves under d: after d from the next frame", none, 1,
         [](Actors& x) { x[1]->transform().setParent(&x[3]->transform()); }, {"a", "b", "c", "d"},
         {"a", "c", "d", "b"}},
    };
    for (const Case& c : cases) {
        Engine engine(types());
        std::vector<std::string> j;
        Actors x;
        for (const char* name : {"a", "b", "c", "d"})
            x.push_back(&actor(engine.activeScene().createObject(name), j, name));
        // This frame starts all four, so that the later ones show only the effect of the change
        // and not of a first start.
        engine.tick(1.0 / 60);
        c.setup(x);
        bool done = false;
        // The hook is set after the starting frame, so the change falls in the first recorded one.
        // The flag keeps it from acting again in the second.
        x[c.actor]->onUpdate = [&](Actor&) {
            if (!done) c.act(x);
            done = true;
        };
        j.clear();
        engine.tick(1.0 / 60);
        EXPECT_EQ(j, c.thisFrame) << c.what;
        j.clear();
        engine.tick(1.0 / 60);
        EXPECT_EQ(j, c.nextFrame) << c.what;
    }
}

TEST(UpdateLists, BehavioursMadeDuringTheFixedStepsStartThenButUpdateFromTheNextFrame)
{
    Engine engine(types());
    std::vector<std::string> j;
    Actor& maker = actor(engine.activeScene().createObject("Maker"), j, "maker");
    engine.tick(1.0 / 60);
    Ref<GameObject> made;
    maker.onFixed = [&](Actor&) {
        // A fixed step can run again in a later frame, so this limits the test to one new object.
        if (made) return;
        made = &engine.activeScene().createObject("Made");
        actor(*made, j, "made");
    };
    j.clear();
    engine.tick(0.021);  // one fixed step
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->getComponent<Actor>()->hasStarted()) << "started before this frame's update";
    // Started and yet not updated: the new actor has no entry until the next frame.
    EXPECT_EQ(j, (std::vector<std::string>{"maker"}));
    j.clear();
    engine.tick(1.0 / 60);
    EXPECT_EQ(j, (std::vector<std::string>{"maker", "made"}));
}

// Random changes between frames and during updates, checked every frame
// against a walk of the scene by a probe that runs first.
TEST(UpdateLists, FollowSceneOrderThroughRandomChanges)
{
    Engine engine(types());
    std::vector<std::string> j;
    std::mt19937 rng(11);
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round; callers check
    // for empty lists first.
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };

    int mismatches = 0, checks = 0;
    // Made first, so it heads the scene order and compares before any other update of the frame
    // changes something. It is not put in objects, so the random changes never destroy, disable or
    // move it.
    Actor& probe = actor(engine.activeScene().createObject("Probe"), j, "probe");
    probe.onUpdate = [&](Actor&) {
        ++checks;
        if (engine.updateLists().items(eng::UpdateLists::Update) != walk(engine)) ++mismatches;
    };

    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Actor>> actors;
    // A destroyed object's handles stay filled until the end of the frame. Objects already marked
    // for destruction can therefore still be picked and changed, which is part of what is tested.
    auto live = [&] {
        std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
        std::erase_if(actors, [](const Ref<Actor>& a) { return !a; });
    };
    // Declared ahead of add because the two need each other: add makes actors that call change,
    // and change calls add. It is filled in before any of them can run.
    std::function<void()> change;
    auto add = [&](GameObject& go) {
        objects.emplace_back(&go);
        for (size_t k = pick(3); k > 0; --k) {
            Actor& a = actor(go, j, go.name());
            actors.emplace_back(&a);
            // Some change the scene while they update.
            if (pick(4) == 0) a.onUpdate = [&](Actor&) { change(); };
        }
    };
    change = [&] {
        live();
        const size_t op = pick(9);
        GameObject* o = objects.empty() ? nullptr : objects[pick(objects.size())].get();
        // Drawn separately from o, so it can be the same object or lie below it.
        GameObject* other = objects.empty() ? nullptr : objects[pick(objects.size())].get();
        Actor* a = actors.empty() ? nullptr : actors[pick(actors.size())].get();
        if (op == 0 || !o) {
            add(engine.activeScene().createObject("N" + std::to_string(objects.size()),
                                                   o && pick(2) ? &o->transform() : nullptr));
        } else if (op == 1) {
            // Only the root of the clone is tracked here. Objects copied along below it still take
            // part in the scene and in the comparison.
            add(engine.instantiate(*o, pick(2) && other ? &other->transform() : nullptr));
        } else if (op == 2) {
            engine.destroy(*o);
        } else if (op == 3) {
            o->setActive(!o->activeSelf());
        } else if (op == 4 && a) {
            a->setEnabled(!a->enabled());
        } else if (op == 5) {
            o->transform().setParent(pick(3) == 0 || !other ? nullptr : &other->transform());
        } else if (op == 6) {
            // Never in front of the probe, which runs first.
            const bool root = !o->parentObject();
            o->transform().setSiblingIndex(int(pick(4)) + (root ? 1 : 0));
        } else if (op == 7) {
            Actor& extra = actor(*o, j, o->name());
            actors.emplace_back(&extra);
        } else if (op == 8 && pick(4) == 0) {
            // Reached in about one change out of 36, as an object moved to the persistent scene
            // stays there.
            engine.dontDestroyOnLoad(*o);
        }
    };

    for (int frame = 0; frame < 400; ++frame) {
        // Up to three changes between frames, on top of those the actors make during their
        // updates.
        for (size_t k = pick(4); k > 0; --k) change();
        engine.tick(1.0 / 60);
    }
    live();
    // One check per frame shows that the probe ran each time; without this, zero mismatches could
    // also mean that nothing was compared.
    EXPECT_EQ(checks, 400);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(actors.size(), 20u) << "the scene grew as the test meant it to";
}
