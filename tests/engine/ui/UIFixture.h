/*
 * Sets up the scene the UI tests share and the helpers that fill it. The constructor registers the
 * component types, creates the systems, then adds the canvas and the recorder object. A test lays
 * out widgets with box or imageBox, ties their events to the recorder with bind and feeds touches
 * through input or ui. The events show up as strings in the recorder's list once frames have run,
 * so a test can check both their order and their number.
 */
#pragma once
// A headless engine with input, the virtual axes, the platform and the UI,
// one canvas at the screen's own resolution (one canvas unit per pixel), and
// a recorder whose registered methods log the calls widgets make.
#include "engine/core/Engine.h"
#include "engine/core/MethodBinding.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

class Recorder : public eng::Behaviour {
    TM_COMPONENT(Recorder, eng::Behaviour)
public:
    std::vector<std::string> calls;
    void Clicked() { calls.push_back("Clicked"); }
    void Held(bool on) { calls.push_back(on ? "Held true" : "Held false"); }
    void Value(float v) { calls.push_back("Value " + eng::FormatFloat(v)); }
    void Edited(std::string s) { calls.push_back("Edited " + s); }
    void Number(int n) { calls.push_back("Number " + std::to_string(n)); }
    // Bindings hold their method as a string, so a new recorder method also needs an entry here
    // before bind can reach it.
    static void registerMethods(eng::MethodTable<Recorder>& m)
    {
        m.add("Clicked", &Recorder::Clicked);
        m.add("Held", &Recorder::Held);
        m.add("Value", &Recorder::Value);
        m.add("Edited", &Recorder::Edited);
        m.add("Number", &Recorder::Number);
    }
};

class UIFixture : public ::testing::Test {
protected:
    UIFixture() : engine(withTypes(registry))
    {
        // Input comes first because VirtualInput takes a pointer to it.
        input = &engine.emplaceSystem<eng::Input>(engine.time());
        virtualInput = &engine.emplaceSystem<eng::VirtualInput>(engine.time(), input);
        platform = &engine.emplaceSystem<eng::Platform>(engine);
        ui = &engine.emplaceSystem<eng::UISystem>(engine);
        canvasObject = &engine.activeScene().createObject("Canvas");
        canvas = &canvasObject->addComponent<eng::Canvas>();
        recorder = &engine.activeScene().createObject("Recorder").addComponent<Recorder>();
    }

    // Returns the registry it was given, so that the types can be added inside the engine's
    // initializer.
    static eng::TypeRegistry& withTypes(eng::TypeRegistry& r)
    {
        eng::registerUITypes(r);
        r.add<Recorder>();
        return r;
    }

    // An object under `parent` (the canvas if null) covering the given canvas
    // rectangle, anchored at the parent's bottom-left corner.
    eng::GameObject& box(const std::string& name, eng::Vec2 min, eng::Vec2 size, eng::GameObject* parent = nullptr)
    {
        auto& o = engine.activeScene().createObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = o.addComponent<eng::RectTransform>();
        // With anchors and pivot at zero, min {100, 100} and size {200, 100} cover x 100 to 300
        // and y 100 to 200 in the parent.
        rt.anchorMin = rt.anchorMax = eng::Vec2(0, 0);
        rt.pivot = eng::Vec2(0, 0);
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return o;
    }
    // The Image gives touches a graphic to hit, which a plain box lacks.
    eng::GameObject& imageBox(const std::string& name, eng::Vec2 min, eng::Vec2 size, eng::GameObject* parent = nullptr)
    {
        auto& o = box(name, min, size, parent);
        o.addComponent<eng::Image>();
        return o;
    }

    // Arguments such as intArg keep their defaults; a caller that needs one sets it on the
    // returned copy.
    eng::MethodBinding bind(const char* method)
    {
        eng::MethodBinding b;
        b.target = &recorder->gameObject();
        b.method = method;
        return b;
    }

    void tap(const std::string& path)
    {
        std::string error;
        // A failed assertion leaves only this helper, so the calling test carries on after it.
        ASSERT_TRUE(ui->tap(path, &error)) << error;
        engine.runFrames(2);
    }

    // Must stay declared before engine: members are built in declaration order, and the engine's
    // initializer already fills and uses the registry.
    eng::TypeRegistry registry;
    eng::Engine engine;
    eng::Input* input;
    eng::VirtualInput* virtualInput;
    eng::Platform* platform;
    eng::UISystem* ui;
    eng::GameObject* canvasObject;
    eng::Canvas* canvas;
    Recorder* recorder;
};

} // namespace uitest
