/*
 * Drives Animator components through flags, floats and triggers, and checks which state they enter
 * and what that does to the bones. Some tests use the built-in actor controller on a rig of named
 * child objects; others write controller and clip JSON into a temporary content folder and load it
 * through the AnimationSystem. A parameter change takes effect when frames run, so the tests set
 * values, advance the engine and then read the state.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Counts calls, to show that a clip played by an animator state fires its event once and not again
// while the last pose is held.
class OpenProbe : public Behaviour {
    TM_COMPONENT(OpenProbe, eng::Behaviour)
public:
    int opened = 0;
    void Opened() { ++opened; }
    static void registerMethods(MethodTable<OpenProbe>& m) { m.add("Opened", &OpenProbe::Opened); }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        registerAnimationTypes(types);
        types.add<OpenProbe>();
        engine = std::make_unique<Engine>(types);
        content = fs::temp_directory_path() /
                  ("animator-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Both folders must exist before a test writes into them, since opening a file stream
        // doesn't create directories.
        fs::create_directories(content / "animators");
        fs::create_directories(content / "animations");
        engine->emplaceSystem<AnimationSystem>(*engine, content);
    }
    ~AnimatorTest() override
    {
        // The engine is shut down before its content folder is removed, and a failed removal is
        // ignored instead of throwing from the destructor.
        engine.reset();
        std::error_code ec;
        fs::remove_all(content, ec);
    }

    // A humanoid as the docs describe it: Hips at 1 m carrying Spine and the
    // legs, Spine carrying Head and the arms.
    GameObject& actor(const char* name = "Actor")
    {
        Scene& s = engine->activeScene();
        GameObject& root = s.createObject(name);
        GameObject& hips = s.createObject("Hips", &root.transform());
        hips.transform().setLocalPosition({0, 1, 0});
        GameObject& spine = s.createObject("Spine", &hips.transform());
        s.createObject("Head", &spine.transform());
        s.createObject("ArmL", &spine.transform());
        s.createObject("ArmR", &spine.transform());
        s.createObject("LegL", &hips.transform());
        s.createObject("LegR", &hips.transform());
        return root;
    }
    // The result of find() is dereferenced without a check, so use this only with paths that
    // actor() has built, such as "Hips/LegL".
    static Transform& bone(GameObject& a, const char* path) { return *a.transform().find(path); }

    TypeRegistry types;
    std::unique_ptr<Engine> engine;
    fs::path content;
};

TEST_F(AnimatorTest, ActorFlagsEnterTheirStatesAndClearingOneFallsBack)
{
    // No controller is assigned, so the animator falls back to the built-in actor states, which
    // start in Idle.
    GameObject& a = actor();
    auto& anim = a.addComponent<Animator>();
    engine->runFrames(1);
    EXPECT_EQ(anim.currentState(), "Idle");

    struct Step {
        const char* flag;
        bool value;
        const char* state;
    };
    // The rows build on each other, because flags stay set until a row clears them. Walk is still
    // set when Run is cleared, so the state drops to Walk and not to Idle. Later Terrified, Stand
    // and Talk are all set at once and the last one raised decides.
    const Step steps[] = {
        {"Walk", true, "Walk"},       {"Run", true, "Run"},    // the newest flag wins
        {"Run", false, "Walk"},       {"Walk", false, "Idle"},  // cleared: back to the next flag, then the default
        {"Terrified", true, "Terrified"}, {"Stand", true, "Stand"},
        {"Talk", true, "Talk"},       {"Go", true, "Talk"},     // a flag without a state is only stored
        {"Dying", true, "Dying"},     {"Run", true, "Dying"},   // dying is final
    };
    for (const auto& s : steps) {
        if (std::string(s.flag) == "Run" && s.value) anim.setBool("Run", false);  // raise it anew
        anim.setBool(s.flag, s.value);
        engine->runFrames(2);
        EXPECT_EQ(anim.currentState(), s.state) << s.flag << " " << s.value;
    }
    // Go changed no state, but scripts must still be able to read it back.
    EXPECT_TRUE(anim.getBool("Go"));
}

TEST_F(AnimatorTest, PosesMoveTheBonesAndDyingFallsOver)
{
    GameObject& a = actor();
    auto& anim = a.addComponent<Animator>();
    anim.setBool("Run", true);
    engine->runFrames(10);
    // The legs are compared with each other and not with a fixed pose, so the stride can be
    // retuned without breaking this test.
    EXPECT_NE(bone(a, "Hips/LegL").localRotation(), bone(a, "Hips/LegR").localRotation()) << "legs stride";

    anim.setBool("Dying", true);
    // 90 frames are 1.5 s, enough for both the blend out of Run and the fall to finish;
    // isBlending() below confirms the first.
    engine->runFrames(90);
    Transform& hips = bone(a, "Hips");
    // Lying on its back: the spine points backwards, the hips are near the ground.
    Vec3 spineUp = hips.rotation() * Vec3(0, 1, 0);
    // The spine's up axis must point along -z to within about 18 degrees, as cos 18° is roughly
    // 0.95. The hips start at a height of 1.
    EXPECT_LT(spineUp.z, -0.95f);
    EXPECT_LT(hips.localPosition().y, 0.2f);
    EXPECT_FALSE(anim.isBlending());
}

TEST_F(AnimatorTest, MissingBonesAreSkipped)
{
    GameObject& a = engine->activeScene().createObject("Stub");
    // Head hangs directly under the root here, without Hips or Spine in between. The animator must
    // still find and turn it, and pass over the bones that don't exist.
    engine->activeScene().createObject("Head", &a.transform());
    auto& anim = a.addComponent<Animator>();
    anim.setBool("Talk", true);
    engine->runFrames(30);
    EXPECT_EQ(anim.currentState(), "Talk");
    EXPECT_NE(a.transform().find("Head")->localRotation(), kIdentity);
}

TEST_F(AnimatorTest, ContentControllerRulesAndRunTimeSwitch)
{
    // The event sits on the last key, at 0.5 s, where a clip that stops at its end could easily
    // skip it.
    std::ofstream(content / "animations/Open.json") << R"({"tracks": [
        {"path": "Lid", "property": "position.y", "interpolation": "linear", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 0.5, "function": "Opened"}]})";
    // Closed and Kicked have neither clip nor pose and serve as plain states. A blend of 0 lets ON
    // show its clip at full weight from the start.
    std::ofstream(content / "animators/Chest.json") << R"({
        "defaultState": "Closed",
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "Kick", "type": "trigger"}],
        "states": [{"name": "Closed"}, {"name": "ON", "clip": "animations/Open.json", "blend": 0},
                   {"name": "Fast", "pose": "run"}, {"name": "Kicked"}],
        "transitions": [{"from": "any", "to": "Fast", "when": [{"parameter": "Speed", "greater": 2}]},
                        {"from": "Fast", "to": "Kicked", "when": [{"trigger": "Kick"}]}]
    })";
    GameObject& chest = engine->activeScene().createObject("Chest");
    GameObject& lid = engine->activeScene().createObject("Lid", &chest.transform());
    // The object stays inactive until the controller path is set, so the animator wakes with the
    // chest controller and not with the default one.
    chest.setActive(false);
    auto& probe = chest.addComponent<OpenProbe>();
    auto& anim = chest.addComponent<Animator>();
    anim.controller = AssetPath{"animators/Chest.json"};
    chest.setActive(true);
    engine->runFrames(1);
    EXPECT_EQ(anim.currentState(), "Closed");

    // ON isn't among the declared parameters and no transition leads to it; the matching state
    // name is enough. 60 frames run twice the clip's 0.5 s, which shows both the held pose and the
    // single event.
    anim.setBool("ON", true);  // a content flag naming a state
    engine->runFrames(60);
    EXPECT_EQ(anim.currentState(), "ON");
    EXPECT_FLOAT_EQ(lid.transform().localPosition().y, 1.0f);  // the clip holds its last pose
    EXPECT_EQ(probe.opened, 1) << "clip events fire in animator states too, once";

    // Speed 3 is greater than 2, so the rule from any state leads to Fast. The trigger is raised
    // in the same frame but must wait: only the rule out of Fast reads it, and one frame takes one
    // transition.
    anim.setFloat("Speed", 3.0f);
    anim.setTrigger("Kick");
    engine->runFrames(1);
    EXPECT_EQ(anim.currentState(), "Fast");
    // Speed goes back below the limit so that the rule from any state, listed first, no longer
    // applies and the waiting trigger decides.
    anim.setFloat("Speed", 0.0f);
    engine->runFrames(1);
    EXPECT_EQ(anim.currentState(), "Kicked");
    EXPECT_FALSE(anim.getBool("Kick")) << "the transition consumed the trigger";

    // Swapping the controller on a running animator enters the new default state, and one frame
    // later it is still blending from the old pose.
    anim.setController(AnimatorController::actorDefault());
    engine->runFrames(1);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.isBlending());
}

TEST_F(AnimatorTest, BadControllersAreReportedWithLocation)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // A controller is checked as a whole when it loads: a transition or default naming an absent
    // state, or a clip that can't be loaded, rejects it with null before an animator uses it.
    const Case cases[] = {
        {R"({"states": []})", "/states: a controller needs at least one state"},
        {R"({"states": [{"name": "A", "pose": "dance"}]})", "/states/0/pose: unknown pose 'dance'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "/transitions/0/to: no state named 'B'"},
        {R"({"states": [{"name": "A", "clip": "animations/None.json"}]})", "/states/0/clip: clip animations/None.json"},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "/defaultState: no state named 'Z'"},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string rel = "animators/Bad" + std::to_string(i++) + ".json";
        std::ofstream(content / rel) << c.text;
        LogCapture log;
        EXPECT_EQ(engine->system<AnimationSystem>()->library().controller(AssetPath{rel}), nullptr);
        // File, location and message are matched as one string, so the location must follow the
        // file name directly.
        EXPECT_NE(log.text().find(rel + ": " + c.message), std::string::npos) << log.text();
    }
}

} // namespace
