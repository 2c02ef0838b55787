/*
 * Drives small scenes through an engine and reads back what happened, either from a text journal
 * that Recorder components append to or from Ref handles that turn empty once their target is
 * gone. addRecorder ties a component to the journal, and only() picks a single step out of it
 * across components. Loading a scene and destroying an object take effect inside tick, so those
 * tests act, tick and then look, while activation shows in the journal at once. The later tests
 * cover lookup by path, tag and type, calls by method name, and fields read as text.
 */
#include "CoreTestTypes.h"
#include "engine/core/FieldProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace coretest;
using eng::Engine;
using eng::GameObject;

namespace {

// Keeps the entries that end in the given step, in journal order: from "a1.start" and "a1.update",
// the step "start" leaves the first.
std::vector<std::string> only(const std::vector<std::string>& j, const std::string& step)
{
    std::vector<std::string> out;
    // The length check comes first because the sizes are unsigned: for an entry shorter than the
    // step the subtraction would wrap round.
    for (auto& s : j)
        if (s.size() > step.size() && s.compare(s.size() - step.size(), step.size(), step) == 0) out.push_back(s);
    return out;
}

// The journal is attached after addComponent returns, so nothing the component does during that
// call is recorded. Tests that expect "awake" therefore add to a scene that is not live yet or to
// an inactive object.
Recorder& addRecorder(GameObject& go, std::vector<std::string>& journal, std::string label)
{
    auto& r = go.addComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

} // namespace

TEST(Lifecycle, SceneActivationRunsCreationThenActivationPerComponentInSceneOrder)
{
    Engine engine(testTypes());
    std::vector<std::string> j;
    auto scene = engine.makeScene("Test", 0);
    // Build while the scene is not live: nothing runs yet.
    auto& a = scene->createObject("A");
    addRecorder(a, j, "a1");
    addRecorder(a, j, "a2");
    auto& child = scene->createObject("A.child", &a.transform());
    addRecorder(child, j, "c");
    auto& b = scene->createObject("B");
    addRecorder(b, j, "b");
    EXPECT_TRUE(j.empty());

    engine.replaceActiveScene(std::move(scene));
    // Each component is enabled before the next one wakes, and a child comes after its parent's
    // components but before the parent's next sibling.
    std::vector<std::string> expected = {"a1.awake", "a1.enable", "a2.awake", "a2.enable",
                                         "c.awake",  "c.enable",  "b.awake",  "b.enable"};
    EXPECT_EQ(j, expected);

    engine.tick(1.0 / 60);
    EXPECT_EQ(only(j, "start"), (std::vector<std::string>{"a1.start", "a2.start", "c.start", "b.start"}));
    EXPECT_EQ(only(j, "update"), (std::vector<std::string>{"a1.update", "a2.update", "c.update", "b.update"}));
    // Start comes once, before the first update; late updates follow all updates.
    engine.tick(1.0 / 60);
    EXPECT_EQ(only(j, "start").size(), 4u);
    // find returns the first match, so both positions come from the first frame even though two
    // have run.
    auto firstLate = std::find(j.begin(), j.end(), "a1.late");
    auto lastUpdate = std::find(j.begin(), j.end(), "b.update");
    EXPECT_LT(lastUpdate, firstLate);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisableEnableRepeat)
{
    Engine engine(testTypes());
    std::vector<std::string> j;
    auto& go = engine.activeScene().createObject("Sleeper");
    go.setActive(false);
    auto& r = addRecorder(go, j, "s");
    EXPECT_TRUE(j.empty());
    engine.tick(1.0 / 60);
    EXPECT_TRUE(j.empty()) << "an inactive object neither wakes nor updates";

    go.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"s.awake", "s.enable"}));
    // No tick has run since the object became active, so the behaviour is awake but has not
    // started. Toggling it repeats disable and enable, never awake.
    go.setActive(false);
    go.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"s.awake", "s.enable", "s.disable", "s.enable"}));

    r.setEnabled(false);
    EXPECT_EQ(j.back(), "s.disable");
    engine.tick(1.0 / 60);
    EXPECT_TRUE(only(j, "start").empty()) << "a disabled behaviour does not start";
    // Start was held back, not lost: the first frame with the behaviour enabled runs both start
    // and update, once each.
    r.setEnabled(true);
    engine.tick(1.0 / 60);
    EXPECT_EQ(only(j, "start").size(), 1u);
    EXPECT_EQ(only(j, "update").size(), 1u);
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsReadEmpty)
{
    Engine engine(testTypes());
    std::vector<std::string> j;
    auto& go = engine.activeScene().createObject("Doomed");
    auto& child = engine.activeScene().createObject("Child", &go.transform());
    auto& rec = addRecorder(child, j, "d");
    eng::Ref<GameObject> ref(go);
    // These two handles belong to the child, which is never passed to destroy itself. They show
    // that destroying an object takes its whole subtree along.
    eng::Ref<Recorder> compRef(rec);
    eng::Ref<eng::Transform> trRef(child.transform());

    engine.tick(1.0 / 60);
    engine.destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.tick(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(trRef);
    // Disable comes before destroy even when an object is removed while active, so cleanup written
    // for disable also runs here.
    auto tail = std::vector<std::string>(j.end() - 2, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"d.disable", "d.destroy"}));
    EXPECT_EQ(engine.activeScene().findByName("Doomed"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime)
{
    Engine engine(testTypes());
    auto& go = engine.activeScene().createObject("Later");
    eng::Ref<GameObject> ref(go);
    // The delay counts 0.4 s, then nothing during the second at scale 0, then 0.2 s, which makes
    // 0.6 s and passes the 0.5 s limit. Counted in real time, it would have run out during the
    // pause.
    engine.destroy(go, 0.5f);
    engine.runSeconds(0.4);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(0);
    engine.runSeconds(1.0);
    EXPECT_TRUE(ref) << "time scale 0 holds a delayed destroy";
    engine.time().setTimeScale(1);
    engine.runSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, FindsObjectsComponentsTagsAndChildren)
{
    Engine engine(testTypes());
    auto& scene = engine.activeScene();
    auto& root = scene.createObject("Root");
    auto& a = scene.createObject("A", &root.transform());
    auto& b = scene.createObject("B", &root.transform());
    b.setTag("Player");
    auto& hidden = scene.createObject("Hidden", &b.transform());
    hidden.addComponent<Linker>();
    hidden.setActive(false);

    // Only direct children count: Hidden lies under B, so Root has two. A takes index 0, which
    // puts B at child(1), and an index past the end gives null.
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().child(1), &b.transform());
    EXPECT_EQ(root.transform().child(5), nullptr);
    EXPECT_EQ(&hidden.transform().root(), &root.transform());
    EXPECT_EQ(engine.find("B"), &b);
    EXPECT_EQ(engine.find("Root/B/Hidden"), nullptr) << "find skips inactive objects";
    EXPECT_EQ(scene.findByPath("Root/B/Hidden"), &hidden);
    EXPECT_EQ(engine.findAllWithTag("Player"), std::vector<GameObject*>{&b});
    // The Linker sits two levels down on an inactive object. Searches by type skip it unless the
    // flag is passed, just as find does where findByPath does not.
    EXPECT_EQ(root.getComponentInChildren<Linker>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Linker>(true), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Linker>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<Linker>(true), nullptr);
    (void)a;
}

namespace {
// A subclass without its own TM_COMPONENT, and an interface outside the
// component tree: both are found the slow way, by dynamic_cast.
class QuietRecorder : public Recorder {};
struct Tagged {
    virtual ~Tagged() = default;
};
class TaggedLinker : public Linker, public Tagged {};
} // namespace

TEST(Lifecycle, GetComponentFindsEachKindThroughItsBases)
{
    Engine engine(testTypes());
    auto& go = engine.activeScene().createObject("Kinds");
    auto& linker = go.addComponent<Linker>();
    auto& quiet = go.addComponent<QuietRecorder>();
    auto& tagged = go.addComponent<TaggedLinker>();
    EXPECT_EQ(go.getComponent<Linker>(), &linker);
    EXPECT_EQ(go.getComponent<Recorder>(), &quiet) << "a subclass is its base's kind";
    EXPECT_EQ(go.getComponent<QuietRecorder>(), &quiet);
    // When several components match, the one added first is returned. The transform does not get
    // in the way, even when the type asked for is Component.
    EXPECT_EQ(go.getComponent<eng::Behaviour>(), &linker);
    EXPECT_EQ(go.getComponent<eng::Component>(), &linker);
    EXPECT_EQ(go.getComponent<Tagged>(), &tagged);
    // The plural form returns every match in the order of adding, subclasses included.
    EXPECT_EQ(go.getComponents<Linker>(), (std::vector<Linker*>{&linker, &tagged}));
    EXPECT_EQ(go.getComponents<Recorder>().size(), 1u);
    EXPECT_FALSE(linker.is<Recorder>()) << "siblings are not each other's kind";
    EXPECT_TRUE(tagged.is<Linker>());
    EXPECT_EQ(quiet.as<Linker>(), nullptr);
}

TEST(Lifecycle, MethodsByNameAndMessages)
{
    Engine engine(testTypes());
    auto& go = engine.activeScene().createObject("Target");
    auto& l = go.addComponent<Linker>();
    EXPECT_TRUE(l.callMethod("Ping", {}));
    EXPECT_TRUE(l.callMethod("PingWith", eng::MethodArg(7)));
    EXPECT_EQ(l.lastArg, 7);
    EXPECT_FALSE(l.callMethod("Nope", {}));
    // sendMessage returns how many components took the call, here the single Linker.
    EXPECT_EQ(go.sendMessage("Ping"), 1);
    eng::LogCapture capture;
    EXPECT_EQ(go.sendMessage("Missing"), 0);
    EXPECT_NE(capture.text().find("Missing"), std::string::npos) << "an unknown name is reported";
    // Ping, PingWith and the Ping sent as a message make three; the two unknown names ran nothing.
    EXPECT_EQ(l.calls, 3);
}

TEST(Lifecycle, PersistentObjectsSurviveSceneLoads)
{
    Engine engine(testTypes());
    int built = 0;
    engine.scenes().addToBuild("One", [&](Engine&) {
        return std::make_unique<eng::FunctionSceneBuilder>([&](eng::Scene& s) { ++built; s.createObject("Local"); });
    });
    engine.scenes().load("One");
    engine.tick(1.0 / 60);
    auto& keeper = engine.activeScene().createObject("Keeper");
    engine.dontDestroyOnLoad(keeper);
    eng::Ref<GameObject> keep(keeper), local(engine.find("Local"));
    EXPECT_TRUE(local);
    // The first scene added to the build has index 0, so this loads "One" again and the builder
    // runs a second time.
    engine.scenes().load(0);
    engine.tick(1.0 / 60);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(keep);
    // The reload made a new "Local", yet the handle stays empty: a Ref follows one object, not
    // whichever carries its name.
    EXPECT_FALSE(local);
    EXPECT_EQ(engine.find("Keeper"), &keeper);
    EXPECT_FALSE(engine.scenes().load("Nowhere"));
}

TEST(FieldProbe, ReadsFieldsArraysAndStaticsByName)
{
    Engine engine(testTypes());
    auto& go = engine.activeScene().createObject("Probe");
    auto& other = engine.activeScene().createObject("Other");
    auto& l = go.addComponent<Linker>();
    l.count = 4;
    l.values = {0.5f, 2};
    l.other = &other;
    // The "?" fallback can't be mistaken for a real value, so a field that is not found fails the
    // comparison rather than passing by chance.
    EXPECT_EQ(eng::readField(l, "count").value_or("?"), "4");
    EXPECT_EQ(eng::readField(l, "values.size").value_or("?"), "2");
    EXPECT_EQ(eng::readField(l, "values.0").value_or("?"), "0.5");
    EXPECT_EQ(eng::readField(l, "other").value_or("?"), "Other");
    // An unset reference is still a field and reads as the text "null", whereas an index past the
    // end or an unknown name gives no value at all.
    EXPECT_EQ(eng::readField(l, "peer").value_or("?"), "null");
    EXPECT_EQ(eng::readField(l, "enabled").value_or("?"), "true");
    EXPECT_FALSE(eng::readField(l, "values.9"));
    EXPECT_FALSE(eng::readField(l, "nope"));
}
