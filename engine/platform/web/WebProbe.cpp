// The page's view into the running game, for its tools and tests: the current
// scene, where a widget is on screen, what a label or text field shows and
// where the main camera looks, as JSON. The page keeps the game's address
// (WebHost's watchGame) and passes it back with each question.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

namespace {

nlohmann::json answer(eng::Engine& engine, const std::string& question)
{
    if (question == "scene") return {{"scene", engine.activeScene().name()}};
    if (question == "camera") {
        const eng::Camera* camera = eng::Camera::main(engine);
        if (!camera) return {{"found", false}};
        const eng::Vec3 look = camera->transform().forward();
        return {{"found", true}, {"forward", {look.x, look.y, look.z}}};
    }
    const std::string widget = "widget ";
    if (question.rfind(widget, 0) == 0) {
        eng::GameObject* o = eng::UISystem::findWidget(engine, question.substr(widget.size()));
        if (!o) return {{"found", false}};
        const eng::Rect r = eng::RectTransform::screenRectOf(*o);
        const eng::Platform* platform = engine.system<eng::Platform>();
        const float height = platform ? platform->screenSize().y : 0.0f;
        // Screen pixels have y up; the page's have y down from the top.
        return {{"found", true}, {"active", o->activeInHierarchy()}, {"x", r.min.x},
                {"y", height - r.min.y - r.size.y}, {"width", r.size.x}, {"height", r.size.y}};
    }
    const std::string text = "text ";
    if (question.rfind(text, 0) == 0) {
        const std::string path = question.substr(text.size());
        eng::GameObject* o = eng::UISystem::findWidget(engine, path);
        if (!o) return {{"found", false}};
        if (auto* field = o->getComponent<eng::InputField>()) return {{"found", true}, {"text", field->text()}};
        if (auto* label = eng::UISystem::findText(engine, path)) return {{"found", true}, {"text", label->text}};
        return {{"found", false}};
    }
    return {{"error", "unknown question: " + question}};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int tessmoor_web_probe(eng::Engine* engine, const char* question, char* out, int size)
{
    if (!engine || !question || !out || size <= 0) return 0;
    const std::string text = answer(*engine, question).dump();
    if (int(text.size()) >= size) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}
