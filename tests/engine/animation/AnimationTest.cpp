/*
 * Plays short animation clips on a small engine and reads the resulting pose, weights, events and
 * log messages. The fixture builds an engine with an animation system over a temporary content
 * directory, and a Rig object with an Arm child. A test adds an Animation to an object, gives it
 * clips from slide or from JSON, and moves time on with runFrames, where 60 frames make one
 * second. Events arrive at an EventProbe on the same object, and LogCapture collects the text of
 * errors and warnings.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Records the animation events it receives.
class EventProbe : public Behaviour {
    TM_COMPONENT(EventProbe, eng::Behaviour)
public:
    // One entry per received call, argument included, so a single comparison checks which events
    // fired, in what order and how often.
    std::vector<std::string> calls;
    void Footstep(int n) { calls.push_back("Footstep " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Done() { calls.push_back("Done"); }
    // Clip events carry a method name as text, and this table ties each name to its method. The
    // three entries cover an int argument, a string argument and none.
    static void registerMethods(MethodTable<EventProbe>& m)
    {
        m.add("Footstep", &EventProbe::Footstep);
        m.add("Say", &EventProbe::Say);
        m.add("Done", &EventProbe::Done);
    }
};

// Local x of the path moves linearly from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> slide(const std::string& name, float from, float to, float length = 1.0f,
                                     WrapMode wrap = WrapMode::Once, const std::string& path = "")
{
    auto c = std::make_shared<AnimationClip>(name);
    // An empty path addresses the object that carries the Animation, a name such as "Arm" its
    // child. With equal from and to the curve is flat, so the position depends on the blend
    // weights alone and not on time.
    c->setCurve(path, ClipProperty::PositionX, AnimationCurve::Linear(0, from, length, to));
    c->setWrapMode(wrap);
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest()
    {
        registerAnimationTypes(types);
        types.add<EventProbe>();
        engine = std::make_unique<Engine>(types);
        // The test's name is part of the path, so different tests running at the same time do not
        // share files.
        content = fs::temp_directory_path() / ("anim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(content / "animations");
        engine->emplaceSystem<AnimationSystem>(*engine, content);
        go = &engine->activeScene().createObject("Rig");
        arm = &engine->activeScene().createObject("Arm", &go->transform());
    }
    ~AnimationTest() override
    {
        // The engine goes first, so its systems are gone before the content directory is deleted.
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        engine.reset();
        std::error_code ec;
        fs::remove_all(content, ec);
    }
    // The directory part of rel must exist already; the fixture creates only "animations". The
    // temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    void write(const std::string& rel, const std::string& text)
    {
        std::ofstream(content / rel) << text;
    }
    float x() const { return go->transform().localPosition().x; }

    // Declared before the engine built on it, so it is destroyed after the engine.
    TypeRegistry types;
    std::unique_ptr<Engine> engine;
    fs::path content;
    // Both objects belong to the engine's scene and are not owned here; the pointers are of no use
    // after the engine is reset.
    GameObject* go = nullptr;
    GameObject* arm = nullptr;
};

// Low holds x at 0 and High at 10, so x is ten times High's weight. After 15 frames, 0.25 s of the
// 0.5 s fade, both weights are 0.5 and x is 5.
TEST_F(AnimationTest, CrossFadeReachesTargetWeightsAndStopsTheOldState)
{
    auto& anim = go->addComponent<Animation>();
    anim.addClip(slide("Low", 0, 0));
    anim.addClip(slide("High", 10, 10));
    anim.play("Low");
    engine->runFrames(1);
    ASSERT_TRUE(anim.crossFade("High", 0.5f));

    engine->runFrames(15);  // half the fade
    EXPECT_NEAR(anim["Low"]->weight(), 0.5f, 0.02f);
    EXPECT_NEAR(anim["High"]->weight(), 0.5f, 0.02f);
    EXPECT_NEAR(x(), 5.0f, 0.2f);

    // That makes 31 frames since the fade began, one more than its 30, so rounding of the frame
    // time cannot leave it unfinished. Both clips last a second, so Low stops because of the fade
    // and not because it ran out.
    engine->runFrames(16);
    EXPECT_FLOAT_EQ(anim["High"]->weight(), 1.0f);
    EXPECT_FALSE(anim.isPlaying("Low"));
    EXPECT_TRUE(anim.isPlaying("High"));
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsToTheStartAndStops)
{
    auto& anim = go->addComponent<Animation>();
    AnimationState* s = anim.addClip(slide("Reload", 0, 1));
    // Backward play has to begin at the end: from 1 s at speed -1, 30 frames lead to 0.5 s, and 31
    // more pass the start by one frame.
    s->setNormalizedTime(1.0f);
    s->setSpeed(-1.0f);
    anim.play("Reload");

    engine->runFrames(30);
    EXPECT_NEAR(x(), 0.5f, 0.01f);
    EXPECT_TRUE(anim.isPlaying("Reload"));
    engine->runFrames(31);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(x(), 0.0f);  // the start pose was sampled before it stopped
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensPastTheEnd)
{
    struct Case {
        WrapMode mode;
        float x;
        bool playing;
        // Counts laps instead of wrapping: after 1.25 s of a one-second clip it is 1.25 for the
        // modes that go on, while the sampled position is 0.25 for Loop and 1 - 0.25 = 0.75 for
        // PingPong.
        float normalizedTime;
    };
    const Case cases[] = {
        {WrapMode::Once, 1.0f, false, 0.0f},  // a stopped state is rewound
        {WrapMode::Loop, 0.25f, true, 1.25f},
        {WrapMode::PingPong, 0.75f, true, 1.25f},
        {WrapMode::ClampForever, 1.0f, true, 1.25f},
    };
    for (const auto& c : cases) {
        GameObject& o = engine->activeScene().createObject("Wrap");
        auto& anim = o.addComponent<Animation>();
        anim.addClip(slide("Clip", 0, 1, 1.0f, c.mode));
        anim.play("Clip");
        engine->runFrames(75);  // 1.25 s
        EXPECT_NEAR(o.transform().localPosition().x, c.x, 1e-3f) << int(c.mode);
        EXPECT_EQ(anim.isPlaying("Clip"), c.playing) << int(c.mode);
        EXPECT_NEAR(anim["Clip"]->normalizedTime(), c.normalizedTime, 1e-3f) << int(c.mode);
        engine->destroy(o);
    }
}

TEST_F(AnimationTest, EventsCallMethodsByNameEachTimeTheyArePassed)
{
    auto& probe = go->addComponent<EventProbe>();
    auto clip = slide("Walk", 0, 1, 1.0f, WrapMode::Loop);
    clip->addEvent({0.0f, "Say", MethodArg("start")});
    clip->addEvent({0.5f, "Footstep", MethodArg(3)});
    clip->addEvent({1.0f, "Done", {}});
    auto& anim = go->addComponent<Animation>();
    anim.addClip(clip);
    anim.play("Walk");

    engine->runFrames(1);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Say start"});
    // 132 frames in all. At a lap's end the event at 1.0 s comes before the one at 0.0 s of the
    // next lap, hence "Done" and then "Say start". The stop at 2.2 s is clear of any event time,
    // so rounding cannot add or drop a call.
    engine->runFrames(131);  // to 2.2 s: laps end at 1 and 2 s
    std::vector<std::string> expected = {"Say start", "Footstep 3", "Done", "Say start",
                                         "Footstep 3", "Done", "Say start"};
    EXPECT_EQ(probe.calls, expected);
}

TEST_F(AnimationTest, EventWithoutReceiverIsReportedWithClipAndTime)
{
    auto clip = slide("Wave", 0, 1);
    clip->addEvent({0.25f, "NoSuchMethod", {}});
    auto& anim = go->addComponent<Animation>();
    anim.addClip(clip);
    anim.play("Wave");
    LogCapture log;
    // Only the difference is compared, as the count may already hold earlier errors. The 20 frames
    // reach 0.33 s and pass the event once.
    int before = loggedErrorCount();
    engine->runFrames(20);
    EXPECT_EQ(loggedErrorCount(), before + 1);
    EXPECT_NE(log.text().find("'NoSuchMethod' of clip 'Wave' at 0.25 s on 'Rig'"), std::string::npos) << log.text();
}

TEST_F(AnimationTest, HigherLayersOverrideLowerOnesByTheirWeight)
{
    auto& anim = go->addComponent<Animation>();
    anim.addClip(slide("Base", 0, 0, 1.0f, WrapMode::Loop));
    AnimationState* top = anim.addClip(slide("Aim", 8, 8, 1.0f, WrapMode::Loop));
    top->setLayer(1);
    anim.play("Base");
    anim.play("Aim");  // other layer: Base keeps playing
    top->setWeight(0.25f);
    engine->runFrames(2);
    EXPECT_TRUE(anim.isPlaying("Base"));
    // The upper layer takes its weight and leaves the rest to the lower one: 8 * 0.25 + 0 * 0.75 =
    // 2. Sharing out the weights 1 and 0.25 in proportion would give 1.6.
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(AnimationTest, ChildPathsAreAnimatedAndMissingOnesSkipped)
{
    auto clip = slide("Swing", 0, 2, 1.0f, WrapMode::Once, "Arm");
    clip->setCurve("Leg", ClipProperty::PositionY, AnimationCurve::Constant(3));
    auto& anim = go->addComponent<Animation>();
    LogCapture log;
    // The missing child is reported when the clip is added, not when it plays, so the capture must
    // be open by now. The Arm curve of the same clip still works.
    anim.addClip(clip);
    EXPECT_NE(log.text().find("no child 'Leg'"), std::string::npos);
    anim.play("Swing");
    engine->runFrames(30);
    EXPECT_NEAR(arm->transform().localPosition().x, 1.0f, 0.01f);
}

TEST_F(AnimationTest, ClipsLoadFromContentAndPlayAutomatically)
{
    // Keys come in both accepted forms, [time, value] pairs and objects. The second track has no
    // path and so moves the Rig itself.
    write("animations/Nod.json", R"({
        "wrapMode": "loop",
        "tracks": [
            {"path": "Arm", "property": "euler.x", "interpolation": "linear", "keys": [[0, 0], [1, 90]]},
            {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}],
             "interpolation": "linear"}
        ],
        "events": [{"time": 0.5, "function": "Footstep", "int": 7}]
    })");
    auto& probe = go->addComponent<EventProbe>();
    go->setActive(false);  // content sets fields before the object wakes
    auto& anim = go->addComponent<Animation>();
    anim.clip = AssetPath{"animations/Nod.json"};
    go->setActive(true);

    // The file gives no name, so the clip takes that of the file without its extension. Activation
    // alone loads and starts it; no frame has run yet.
    EXPECT_EQ(anim.defaultClipName(), "Nod");
    EXPECT_TRUE(anim.isPlaying("Nod"));
    engine->runFrames(30);
    EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 0.02f);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 45.0f, 1.0f);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Footstep 7"});
}

TEST_F(AnimationTest, BadClipFilesAreReportedWithFileAndLocation)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{ \"tracks\": [ }", "not valid JSON"},
        {R"({"length": 1e999})", "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {R"({"tracks": [{"property": "position", "keys": [[0, 1, 2]]}]})", "/tracks/0/keys/0: expected 4 numbers"},
        {R"({"tracks": [{"property": "colour", "keys": [[0, 1]]}]})", "/tracks/0/property: 'colour' is not one of"},
        {R"({"wrapMode": "sometimes"})", "/wrapMode: 'sometimes' is not one of"},
        {R"({"events": [{"time": 1, "function": "A", "int": 1, "string": "x"}]})", "/events/0: an event takes at most one"},
        {R"({"speed": 2})", "/speed: unknown field"},
        {R"({"tracks": [{"property": "euler.y", "keys": [[-1, 0]]}]})", "/tracks/0/keys/0: a key's time cannot be negative"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A new path for each case, so no result can come from a file read earlier. The capture
        // inside the loop likewise holds only this case's messages.
        std::string rel = "animations/Bad" + std::to_string(i++) + ".json";
        write(rel, c.text);
        LogCapture log;
        EXPECT_EQ(engine->system<AnimationSystem>()->library().clip(AssetPath{rel}), nullptr) << c.text;
        EXPECT_NE(log.text().find(rel + ": " ), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(c.message), std::string::npos) << log.text();
    }
    LogCapture log;
    EXPECT_EQ(engine->system<AnimationSystem>()->library().clip(AssetPath{"animations/Missing.json"}), nullptr);
    EXPECT_NE(log.text().find("Missing.json"), std::string::npos);
}

TEST_F(AnimationTest, PlayingAnUnknownClipIsAnError)
{
    auto& anim = go->addComponent<Animation>();
    LogCapture log;
    EXPECT_FALSE(anim.play("Nothing"));
    EXPECT_FALSE(anim.crossFade("Nothing"));
    EXPECT_NE(log.text().find("'Nothing' on 'Rig'"), std::string::npos);
    // Looking up an unknown name gives null, so a caller may use the result directly only for a
    // clip it has added.
    EXPECT_EQ(anim["Nothing"], nullptr);
}

} // namespace
