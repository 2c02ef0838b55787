/*
 * Runs small scene scripts inside a real engine and checks what they leave on transforms, labels
 * and materials. The fixture registers the component types, then adds the preferences system the
 * speed meter and paint scripts read from. Each test builds its objects, wires the script's public
 * fields by hand and only then runs frames, so the scripts first update with everything in place.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/progress/ProgressKeys.h"
#include "game/props/CamRotateAround.h"
#include "game/props/CarPaintScript.h"
#include "game/props/PropTypes.h"
#include "game/props/Rotator.h"
#include "game/props/SpeedMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The scene scripts need no physics: a plain engine with graphics, UI and prefs.
class SceneScriptsTest : public ::testing::Test {
protected:
    // The registry is filled inside the initializer list, so the engine is handed one that already
    // knows the component types.
    SceneScriptsTest() : engine(withTypes(types)) { prefs = &engine.emplaceSystem<eng::PrefsSystem>(engine.time()); }
    // Returns the registry it was given, which lets the registration run as part of the engine's
    // constructor argument.
    static eng::TypeRegistry& withTypes(eng::TypeRegistry& r)
    {
        eng::registerGraphicsTypes(r);
        eng::registerAnimationTypes(r);
        eng::registerUITypes(r);
        registerPropTypes(r);
        return r;
    }
    eng::Scene& scene() { return engine.activeScene(); }

    // Must stay declared above engine: members are built in declaration order and destroyed in
    // reverse, and the engine is constructed from this registry.
    eng::TypeRegistry types;
    eng::Engine engine;
    eng::PrefsSystem* prefs = nullptr;
};

TEST_F(SceneScriptsTest, ARotatorWithAFlatCurveKeepsTheYawAndLevelsTheObject)
{
    eng::GameObject& go = scene().createObject("Prop");
    go.transform().setRotation(eng::Euler(20.0f, 45.0f, 10.0f));
    auto& r = go.addComponent<Rotator>();
    // A curve that is 0 throughout cancels the speed of 30, so yaw stays at 45 while pitch 20 and
    // roll 10 are expected to drop to 0.
    r.curve = eng::AnimationCurve::Constant(0.0f);
    r.speed = 30.0f;
    engine.runFrames(3);
    const eng::Vec3 e = go.transform().eulerAngles();
    // DeltaAngle compares by the shortest turn, so a reading just under 360 still counts as close
    // to 0.
    EXPECT_NEAR(eng::DeltaAngle(e.y, 45.0f), 0.0f, 0.01f);
    EXPECT_NEAR(eng::DeltaAngle(e.x, 0.0f), 0.0f, 0.01f);
    EXPECT_NEAR(eng::DeltaAngle(e.z, 0.0f), 0.0f, 0.01f);
}

TEST_F(SceneScriptsTest, CamRotateAroundStartedAtTheCentreStaysThereAndElsewhereKeepsItsRadius)
{
    eng::GameObject& centre = scene().createObject("Centre");
    centre.transform().setPosition({1, 0, 1});
    eng::GameObject& onCentre = scene().createObject("OnCentre");
    // With no offset from the centre there is no direction to orbit in, and the object must stay
    // put rather than pick up a broken position.
    onCentre.transform().setPosition({1, 0, 1});
    onCentre.addComponent<CamRotateAround>().center = &centre.transform();
    eng::GameObject& cam = scene().createObject("Cam");
    cam.transform().setPosition({1, 0, 6});
    cam.addComponent<CamRotateAround>().center = &centre.transform();
    engine.runSeconds(1.0);
    EXPECT_LT(eng::Distance(onCentre.transform().position(), {1, 0, 1}), 1e-4f);
    // The camera started 5 units away, yet 2 is expected: the orbit's radius does not come from
    // the starting distance.
    EXPECT_NEAR(eng::Distance(cam.transform().position(), {1, 0, 1}), 2.0f, 0.01f);
    // Distance alone would also accept a camera that moved straight in along z, where x stays at
    // 1.
    EXPECT_GT(std::fabs(cam.transform().position().x - 1.0f), 0.5f);  // it went round
}

TEST_F(SceneScriptsTest, TheSpeedMeterShowsTheStoredSpeedAsPositiveAndZeroWithoutOne)
{
    eng::GameObject& go = scene().createObject("Meter");
    auto& meter = go.addComponent<SpeedMeter>();
    auto& label = scene().createObject("Label").addComponent<eng::Text>();
    eng::GameObject& needle = scene().createObject("Needle");
    meter.busSpeedText = &label;
    meter.needle = &needle.transform();
    engine.runFrames(1);
    EXPECT_EQ(label.text, "0");
    EXPECT_NEAR(eng::DeltaAngle(needle.transform().localEulerAngles().z, 0.0f), 0.0f, 1e-4f);

    // A speed of -10 must show as 30, three times its size without the sign. The needle then
    // stands at -24 degrees, 0.8 for each unit shown.
    Keys::BusSpeed.set(prefs->store(), -10.0f);
    engine.runFrames(1);
    EXPECT_EQ(label.text, "30");
    EXPECT_NEAR(eng::DeltaAngle(needle.transform().localEulerAngles().z, -24.0f), 0.0f, 1e-3f);
}

TEST_F(SceneScriptsTest, CarPaintUsesTheStoredColourAndSkipsOneOutsideTheList)
{
    // Both fields are static and outlive a test, so they are set here instead of relying on what
    // ran before.
    CarPaintScript::carno = 0;
    // Index 1 is blue, the colour expected while nothing is stored, although the key's own default
    // is 12.
    CarPaintScript::CarDefaultPaint = 1;
    eng::GameObject& car = scene().createObject("Bus");
    car.addComponent<eng::MeshRenderer>();
    eng::GameObject& go = scene().createObject("Garage");
    auto& paint = go.addComponent<CarPaintScript>();
    paint.CarColorMats = {{"materials/red"}, {"materials/blue"}, {"materials/green"}};
    paint.Cars = {&car};
    engine.runFrames(1);
    auto* r = car.getComponent<eng::MeshRenderer>();
    ASSERT_FALSE(r->materials.empty());
    EXPECT_EQ(r->materials[0].path, "materials/blue");  // bus 0 is always owned; no colour stored yet

    paint.carPaintClicked(2);
    EXPECT_EQ(r->materials[0].path, "materials/green");
    EXPECT_EQ(Keys::CarNoColorNo(0).get(prefs->store()), 2);

    // The list has three colours, so 7 has no material. The previous green must remain and the log
    // must name the number.
    Keys::CarNoColorNo(0).set(prefs->store(), 7);
    // Created before EnableCall so that it catches the message that call writes.
    eng::LogCapture log;
    paint.EnableCall();
    EXPECT_EQ(r->materials[0].path, "materials/green");
    EXPECT_NE(log.text().find("colour 7"), std::string::npos);
}

} // namespace
