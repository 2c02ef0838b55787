/*
 * Checks which picture a ChangeSpriteScript puts on the Image of its own object. The fixture fills
 * a type registry and builds a bare engine on it. The test then sets up one object with image,
 * button and script, runs a frame and calls the script's methods directly, reading overrideSprite
 * after each call.
 */
#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"
#include "game/controls/ChangeSpriteScript.h"
#include "game/controls/ControlsTypes.h"
#include "game/kit/KitTypes.h"

#include <gtest/gtest.h>

namespace {

// The button picture needs no physics: a plain engine with graphics and UI.
class ChangeSpriteScriptTest : public ::testing::Test {
protected:
    // withTypes runs while the engine's argument is evaluated, so the registry is already filled
    // when the engine is constructed.
    ChangeSpriteScriptTest() : engine(withTypes(types)) {}
    static eng::TypeRegistry& withTypes(eng::TypeRegistry& r)
    {
        eng::registerGraphicsTypes(r);
        eng::registerUITypes(r);
        registerKitTypes(r);
        registerControlsTypes(r);
        return r;
    }
    eng::Scene& scene() { return engine.activeScene(); }

    // Must stay above `engine`: members are built in this order and destroyed in reverse, so the
    // registry is there for the engine's whole life.
    eng::TypeRegistry types;
    eng::Engine engine;
};

TEST_F(ChangeSpriteScriptTest, ShowsOffFirstThenAlternatesAndFollowsTheZoom)
{
    eng::GameObject& go = scene().createObject("ZoomButton");
    auto& image = go.addComponent<eng::Image>();
    go.addComponent<eng::Button>();
    auto& swap = go.addComponent<ChangeSpriteScript>();
    swap.EnableSprite = {"sprites/on"};
    swap.DiabledSprite = {"sprites/off"};
    engine.runFrames(1);
    swap.changeButton();
    EXPECT_EQ(image.overrideSprite.path, "sprites/off");
    swap.changeButton();
    EXPECT_EQ(image.overrideSprite.path, "sprites/on");
    swap.ifNotZoom();
    EXPECT_EQ(image.overrideSprite.path, "sprites/off");
    swap.ifZoom();
    EXPECT_EQ(image.overrideSprite.path, "sprites/on");
    EXPECT_EQ(swap.counter, 2);
}

} // namespace
