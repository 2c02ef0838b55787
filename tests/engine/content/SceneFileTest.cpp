// Scenes and prefabs from files: references by path, prefab instances and
// their overrides, prefabs at run time, and the asynchronous load.
#include "ContentTestTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/PrefabLoader.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

// Runs scenes and prefabs through a whole engine with texts held in memory. A test hands in its
// prefabs first, then calls `load`, then looks objects up by path in the active scene.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest()
    {
        registerContentTestTypes(types);
        engine = std::make_unique<eng::Engine>(types);
        // Nothing on disk: every file in these tests is handed in as text.
        library = &engine->emplaceSystem<eng::ContentLibrary>("/nonexistent/content");
    }

    // Loads the scene and returns what the load logged.
    std::string load(const std::string& name, const std::string& text)
    {
        // The text is stored under the path that the scene name maps to, "Broken" becoming
        // scenes/Broken.json, and has to be there before the load asks for it.
        library->addText(eng::ContentLibrary::sceneFile(name), text);
        eng::registerSceneFiles(*engine, {name});
        eng::LogCapture log;
        EXPECT_TRUE(engine->scenes().load(name));
        engine->runFrames(1);
        // Checked for broken scenes too: errors in the text must not keep the scene from becoming
        // active.
        EXPECT_EQ(engine->activeScene().name(), name);
        return log.text();
    }

    eng::GameObject& find(const std::string& path)
    {
        eng::GameObject* go = engine->activeScene().findByPath(path);
        EXPECT_NE(go, nullptr) << path;
        // A reference cannot be null, so a missing object ends the test by exception, which
        // GoogleTest reports as a failure.
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    template <class T> T& get(const std::string& path)
    {
        T* c = find(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    // Declared before the engine, and so destroyed after it.
    eng::TypeRegistry types;
    std::unique_ptr<eng::Engine> engine;
    eng::ContentLibrary* library;
};

// The paths are relative to the object holding the component: from Gun, ".." is the prefab's root,
// "../Body/Head" goes through a sibling, and "." is Gun itself. Tests compare against the values
// here, 50 on the root and 10 on Head, to see which overrides were applied.
const char* kGuardPrefab = R"({"prefab": {
    "name": "Guard", "tag": "Enemy", "layer": 8,
    "components": [
        {"type": "Fields", "fields": {"hitPoints": 50, "stage": {"count": 1, "label": "base"}}},
        {"type": "Target"}
    ],
    "children": [
        {"name": "Body", "children": [
            {"name": "Head", "components": [{"type": "Fields", "fields": {"hitPoints": 10}}]}
        ]},
        {"name": "Gun", "components": [{"type": "Links", "fields": {
            "object": "../Body/Head",
            "fields": "..",
            "onFire": {"target": "..", "method": "Fire"},
            "slots": [{"object": ".", "fields": ".."}, {"object": "../Body"}]
        }}]}
    ]
}})";

} // namespace

TEST_F(SceneFileTest, ReferencesResolveByAbsoluteAndRelativePathsAndToComponents)
{
    // A leading slash starts at the scene's roots, and other paths start at the object that holds
    // the reference, so "../A" on Root/User means Root/A. A suffix such as ":Target" picks a
    // component type on the object reached. User comes after the objects it refers to, while its
    // slot 0 refers to User itself.
    std::string log = load("Refs", R"({"scene": "Refs", "objects": [
        {"name": "Root", "children": [
            {"name": "A", "components": [{"type": "Fields", "fields": {"hitPoints": 7}}]},
            {"name": "B", "components": [{"type": "SpecialFields"}, {"type": "Target"}],
             "children": [{"name": "Leaf"}]},
            {"name": "User", "components": [{"type": "Links", "fields": {
                "object": "/Root/B/Leaf",
                "place": "../A",
                "fields": "../B",
                "target": "../B:Target",
                "slots": [{"object": ".", "fields": "/Root/A"}, {"object": null, "fields": "../B:SpecialFields"}],
                "onFire": {"target": "/Root/B", "method": "Fire"},
                "onHit": [{"target": "../B", "method": "SetLevel", "intArg": 4},
                          {"target": "../B", "method": "Say", "stringArg": "hi"}]
            }}]}
        ]},
        {"name": "Top", "components": [{"type": "Links", "fields": {"object": "../Root/A"}}]}
    ]})");
    // An empty log shows that no path or field was complained about, including the null in slot 1.
    EXPECT_EQ(log, "");
    // Root objects are siblings of each other.
    EXPECT_EQ(get<Links>("Top").object.get(), &find("Root/A"));

    Links& links = get<Links>("Root/User");
    EXPECT_EQ(links.object.get(), &find("Root/B/Leaf"));
    // The path leads to an object, and the reference's own type decides that its transform is
    // taken.
    EXPECT_EQ(links.place.get(), &find("Root/A").transform());
    // A derived component answers a reference to its base type.
    EXPECT_EQ(links.fields.get(), find("Root/B").getComponent<SpecialFields>());
    EXPECT_EQ(links.target.get(), find("Root/B").getComponent<Target>());
    ASSERT_EQ(links.slots.size(), 2u);
    EXPECT_EQ(links.slots[0].object.get(), &find("Root/User"));
    EXPECT_EQ(links.slots[0].fields.get(), &get<Fields>("Root/A"));
    EXPECT_FALSE(links.slots[1].object);
    EXPECT_EQ(links.slots[1].fields.get(), find("Root/B").getComponent<SpecialFields>());

    Target& target = get<Target>("Root/B");
    // The return value alone would not show which object was called, so the members of Target are
    // checked afterwards, with the 4 and "hi" that came from the file.
    EXPECT_EQ(links.onFire.invoke(), 1);
    EXPECT_EQ(links.onHit[0].invoke(), 1);
    EXPECT_EQ(links.onHit[1].invoke(), 1);
    EXPECT_EQ(target.fired, 1);
    EXPECT_EQ(target.level, 4);
    EXPECT_EQ(target.said, "hi");
}

TEST_F(SceneFileTest, PrefabInstancesTakeTheirSettingsAndOverrides)
{
    library->addText("prefabs/guard.json", kGuardPrefab);
    // A prefab made of two guards, with an override of its own: Head on the Left guard goes from
    // 10 to 30 and gets a title. The scene below overrides the same hit points once more from
    // outside.
    library->addText("prefabs/pair.json", R"({"prefab": {"name": "Pair", "children": [
        {"prefab": "prefabs/guard.json", "name": "Left",
         "overrides": {"children": {"Body/Head": {"components": {"Fields": {"hitPoints": 30, "title": "inner"}}}}}},
        {"prefab": "prefabs/guard.json", "name": "Right"}
    ]}})");
    // GuardA changes only name and position, GuardB overrides values at several depths, and Squad
    // reaches through both prefab levels with "Left/Body/Head". The pair instance gives no name,
    // so it keeps "Pair" from its prefab, as the paths below rely on.
    std::string log = load("Prefabs", R"({"scene": "Prefabs", "objects": [
        {"prefab": "prefabs/guard.json", "name": "GuardA", "position": [1, 2, 3]},
        {"prefab": "prefabs/guard.json", "name": "GuardB", "overrides": {
            "layer": 9,
            "components": {"Fields": {"hitPoints": 75, "stage": {"label": "boss"}}},
            "children": {
                "Body/Head": {"active": false, "components": {"Fields": {"hitPoints": 20}}},
                "Gun": {"components": {"Links": {"object": "/GuardA", "slots": [{"object": "/GuardA"}]}}}
            }}},
        {"name": "Squad", "children": [
            {"prefab": "prefabs/pair.json",
             "overrides": {"children": {"Left/Body/Head": {"components": {"Fields": {"hitPoints": 40}}}}}}
        ]}
    ]})");
    EXPECT_EQ(log, "");

    eng::GameObject& a = find("GuardA");
    EXPECT_EQ(a.tag(), "Enemy");
    EXPECT_EQ(a.layer(), 8);
    EXPECT_EQ(a.transform().localPosition(), eng::Vec3(1, 2, 3));
    // GuardB overrides this same field to 75, so 50 here also shows that one instance's overrides
    // do not leak into another made from the same prefab.
    EXPECT_EQ(get<Fields>("GuardA").hitPoints, 50);
    EXPECT_EQ(get<Fields>("GuardA/Body/Head").hitPoints, 10);
    EXPECT_TRUE(find("GuardA/Body/Head").activeSelf());

    // Relative references inside an instance point into that instance.
    Links& gunA = get<Links>("GuardA/Gun");
    EXPECT_EQ(gunA.object.get(), &find("GuardA/Body/Head"));
    EXPECT_EQ(gunA.fields.get(), &get<Fields>("GuardA"));
    EXPECT_EQ(gunA.onFire.target.get(), &a);
    EXPECT_EQ(gunA.onFire.invoke(), 1);
    EXPECT_EQ(get<Target>("GuardA").fired, 1);

    eng::GameObject& b = find("GuardB");
    EXPECT_EQ(b.layer(), 9);
    Fields& fb = get<Fields>("GuardB");
    EXPECT_EQ(fb.hitPoints, 75);
    EXPECT_EQ(fb.stage.label, "boss");
    EXPECT_EQ(fb.stage.count, 1);  // records merge field by field
    EXPECT_FALSE(find("GuardB/Body/Head").activeSelf());
    EXPECT_EQ(get<Fields>("GuardB/Body/Head").hitPoints, 20);

    // An override that replaces an array drops what the prefab asked for in it:
    // the prefab's slot 0 referenced "..", the override's slot 0 sets only the object.
    Links& gunB = get<Links>("GuardB/Gun");
    // An absolute path in an override leaves the instance and finds GuardA among the scene's
    // roots.
    EXPECT_EQ(gunB.object.get(), &a);
    ASSERT_EQ(gunB.slots.size(), 1u);
    EXPECT_EQ(gunB.slots[0].object.get(), &a);
    EXPECT_FALSE(gunB.slots[0].fields);
    // The override of Links does not mention `onFire`, so the prefab's ".." still applies and
    // resolves to GuardB, not to GuardA.
    EXPECT_EQ(gunB.onFire.target.get(), &b);

    // Nested prefabs: the outer author's override wins, the inner one's stays where untouched.
    EXPECT_EQ(get<Fields>("Squad/Pair/Left/Body/Head").hitPoints, 40);
    EXPECT_EQ(get<Fields>("Squad/Pair/Left/Body/Head").title, "inner");
    EXPECT_EQ(get<Fields>("Squad/Pair/Right/Body/Head").hitPoints, 10);
    // Two prefab levels down, the relative path still stays within its own guard and does not
    // reach the Left one.
    EXPECT_EQ(get<Links>("Squad/Pair/Right/Gun").object.get(), &find("Squad/Pair/Right/Body/Head"));
}

TEST_F(SceneFileTest, LoadPrefabAtRunTimeWakesACopyWithItsReferences)
{
    // Created before the prefab is loaded, so that "/Player" has an object to resolve to.
    engine->activeScene().createObject("Player");
    library->addText("prefabs/turret.json", R"({"prefab": {"name": "Turret",
        "components": [{"type": "Waker"}, {"type": "Links", "fields": {"object": "/Player", "fields": "./Core"}}],
        "children": [{"name": "Core", "components": [{"type": "Fields"}]}]}})");

    // No frame is run after these two calls, so the checks below require a copy to be placed,
    // awake and linked by the time the call returns.
    eng::GameObject* first = eng::loadPrefab(*engine, "prefabs/turret.json", eng::Vec3(5, 0, 0), eng::kIdentity);
    eng::GameObject* second = eng::loadPrefab(*engine, "prefabs/turret.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->scene(), &engine->activeScene());
    EXPECT_EQ(first->transform().position(), eng::Vec3(5, 0, 0));
    EXPECT_EQ(first->getComponent<Waker>()->awakes, 1);
    Links* links = first->getComponent<Links>();
    EXPECT_EQ(links->object.get(), engine->activeScene().findByName("Player"));
    // Checked first because the next line goes through the reference.
    ASSERT_TRUE(links->fields);
    // The second copy has a Core as well; the reference must lead to the child of the first.
    EXPECT_EQ(&links->fields->gameObject(), &first->transform().child(0)->gameObject());

    // Started only now, so the text holds just what the missing file causes; that load returns
    // null instead of an empty object.
    eng::LogCapture log;
    EXPECT_EQ(eng::loadPrefab(*engine, "prefabs/none.json"), nullptr);
    EXPECT_NE(log.text().find("prefabs/none.json: file not found"), std::string::npos) << log.text();
}

TEST_F(SceneFileTest, AsyncLoadReportsRisingProgressAndHoldsActivation)
{
    std::string text = R"({"scene": "Big", "objects": [)";
    for (int i = 0; i < 1000; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) +
                R"(", "components": [{"type": "Waker"}]})";
    text += "]}";
    library->addText("scenes/Big.json", text);
    // With 1000 objects, 100 a step makes ten slices, enough to watch the progress climb frame by
    // frame.
    library->objectsPerStep = 100;
    eng::registerSceneFiles(*engine, {"Big"});
    // Marks the scene that is active during the load: while it can be found, the new scene has not
    // taken over.
    engine->activeScene().createObject("Old");

    auto handle = engine->scenes().loadAsync("Big");
    // Set before the first frame runs, so the load cannot activate early and has to stop at 0.9.
    handle->allowSceneActivation = false;
    std::vector<float> seen;
    // The limit of 40 frames turns a stuck load into a failed check instead of an endless loop.
    for (int frame = 0; frame < 40 && handle->progress() < 0.9f; ++frame) {
        engine->runFrames(1);
        seen.push_back(handle->progress());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_GE(seen.size(), 10u);  // planning, ten slices of objects, references
    // Strictly greater, so a frame without any progress fails just as a step backwards would.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;

    // Further frames must change nothing while activation is held: progress stays at 0.9 and the
    // old scene stays active.
    engine->runFrames(5);
    EXPECT_FLOAT_EQ(handle->progress(), 0.9f);
    EXPECT_FALSE(handle->isDone());
    EXPECT_NE(engine->activeScene().findByName("Old"), nullptr);

    handle->allowSceneActivation = true;
    engine->runFrames(1);
    EXPECT_TRUE(handle->isDone());
    EXPECT_FLOAT_EQ(handle->progress(), 1.0f);
    EXPECT_EQ(engine->activeScene().name(), "Big");
    // The exact count also shows that "Old" was not carried over into the new scene.
    EXPECT_EQ(engine->activeScene().rootCount(), 1000);
    // The last object was built frames before activation, yet it must have woken exactly once.
    EXPECT_EQ(engine->activeScene().findByName("O999")->getComponent<Waker>()->awakes, 1);
}

TEST_F(SceneFileTest, ABrokenSceneStillLoadsWhatItCanAndLogsWhere)
{
    std::string log = load("Broken", R"({"scene": "Broken", "objects": [
        {"name": "Good", "components": [{"type": "Fields", "fields": {"hitPoints": 3}}]},
        {"name": "Bad", "components": [{"type": "Nope"}, {"type": "Fields", "fields": {"hp": 1}}]}
    ]})");
    EXPECT_EQ(get<Fields>("Good").hitPoints, 3);
    // The unknown type before it costs only its own entry, and the bad field inside costs only
    // that field: the component is still added.
    EXPECT_NE(find("Bad").getComponent<Fields>(), nullptr);
    // Line and column count from the start of the raw string, with its indentation, and point at
    // the opening quote of "Nope". Reindenting that literal changes the expected column.
    EXPECT_NE(log.find("scenes/Broken.json: /objects/1/components/0/type: unknown component type 'Nope' (line 3, column 49)"),
              std::string::npos) << log;
    // The index 1 is the position in the file's array, so the skipped "Nope" entry still counts.
    EXPECT_NE(log.find("scenes/Broken.json: /objects/1/components/1/fields/hp: unknown field 'hp'"),
              std::string::npos) << log;
}
