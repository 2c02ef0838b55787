// The page's view into the running game, for its tools and tests: the current
// scene, where a widget is on screen, what a label or text field shows, which
// widget a press at a point would reach, where the main camera looks and where
// on screen an object is, as JSON. The page keeps the game's address
// (WebHost's watchGame) and passes it back with each question.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <sstream>
#include <string>

namespace {

nlohmann::json answer(eng::Engine& engine, const std::string& question)
{
    if (question == "scene") return {{"scene", engine.activeScene().name()}};
    if (question == "camera") {
        const eng::Camera* camera = eng::Camera::main(engine);
        if (!camera) return {{"found", false}};
        const eng::Vec3 look = camera->transform().forward();
        return {{"found", true}, {"forward", {look.x, look.y, look.z}}, {"fieldOfView", camera->fieldOfView}};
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
    const std::string point = "point ";
    if (question.rfind(point, 0) == 0) {
        // The middle of the first active object so named: its collider's, or the first one's below it.
        const eng::GameObject* o = engine.find(question.substr(point.size()));
        const eng::Camera* camera = eng::Camera::main(engine);
        if (!o || !camera) return {{"found", false}};
        const eng::Collider* shape = o->getComponent<eng::Collider>();
        if (!shape) shape = o->getComponentInChildren<eng::Collider>();
        const eng::Vec3 middle = shape ? shape->gameObject().transform().transformPoint(shape->center())
                                       : o->transform().position();
        const eng::Vec3 at = camera->worldToScreenPoint(middle);
        const eng::Platform* platform = engine.system<eng::Platform>();
        const float height = platform ? platform->screenSize().y : 0.0f;
        return {{"found", true}, {"x", at.x}, {"y", height - at.y}, {"ahead", at.z > 0.0f}};
    }
    const std::string hit = "hit ";
    if (question.rfind(hit, 0) == 0) {
        std::istringstream at(question.substr(hit.size()));
        float x = 0, y = 0;
        if (!(at >> x >> y)) return {{"error", "hit wants x and y: " + question}};
        const eng::UISystem* ui = engine.system<eng::UISystem>();
        const eng::Platform* platform = engine.system<eng::Platform>();
        const float height = platform ? platform->screenSize().y : 0.0f;
        const eng::Graphic* g = ui ? ui->raycast(eng::Vec2(x, height - y)) : nullptr;
        if (!g) return {{"found", false}};
        return {{"found", true}, {"path", eng::Widget::pathOf(g->gameObject())}};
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
