#pragma once
// A small vocabulary for building screens in code: boxes (where an element
// sits in its parent), panels, labels, icons and buttons with their bindings.
// Everything is an ordinary scene object with engine UI components, so the
// scene writer stores it like any hand-written content.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// Where a UI element sits: anchors as fractions of the parent, the pivot as a
// fraction of itself, the pivot's offset from the anchors and the size added
// to the anchors' span (canvas units, y up).
struct Box {
    eng::Vec2 anchorMin{0.5f, 0.5f};
    eng::Vec2 anchorMax{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 position{0, 0};
    eng::Vec2 size{100, 100};

    // A fixed-size element whose pivot (ax, ay) sits at the same point of the
    // parent, moved by (x, y): at(0, 1, 20, -20, ...) is 20 in from the top left.
    static Box at(float ax, float ay, float x, float y, float w, float h);
    static Box center(float x, float y, float w, float h) { return at(0.5f, 0.5f, x, y, w, h); }
    // Stretched over the parent, inset by the margins.
    static Box fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Stretched across the parent's width at the top or bottom, `height` tall.
    static Box top(float height, float inset = 0, float side = 0);
    static Box bottom(float height, float inset = 0, float side = 0);
};

struct ButtonStyle {
    eng::Color fill{0.40f, 0.46f, 0.26f, 1.0f};
    eng::Color text{0.91f, 0.92f, 0.88f, 1.0f};
    int fontSize = 24;
    const char* sprite = "sprites/button";
    bool bold = true;
};

class Ui {
public:
    explicit Ui(eng::Scene& scene) : scene_(scene) {}
    eng::Scene& scene() { return scene_; }

    eng::GameObject& root(const std::string& name, bool active = true);
    // A plain object (no rectangle): fills its parent under a canvas.
    eng::GameObject& group(eng::GameObject& parent, const std::string& name, bool active = true);
    eng::GameObject& node(eng::GameObject& parent, const std::string& name, const Box& box, bool active = true);

    // Rounded and panel sprites are nine-sliced. Decoration does not take pointers.
    eng::Image& image(eng::GameObject& o, const std::string& sprite, const eng::Color& color, bool raycast = false);
    eng::GameObject& panel(eng::GameObject& parent, const std::string& name, const Box& box, const eng::Color& color,
                           const std::string& sprite = "sprites/rounded", bool raycast = true);
    // A full-screen backdrop that also keeps touches from what lies below.
    eng::GameObject& backdrop(eng::GameObject& parent, const std::string& name, const eng::Color& color);
    eng::GameObject& icon(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& sprite,
                          const eng::Color& color = {1, 1, 1, 1});
    eng::Text& text(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& str,
                    int size, const eng::Color& color, eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter,
                    bool bold = false);
    // A horizontal bar that fills left to right.
    eng::Image& bar(eng::GameObject& parent, const std::string& name, const Box& box, const eng::Color& back,
                    const eng::Color& fill, float amount);

    // A button with its background and a "Label" child.
    eng::Button& button(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                        const ButtonStyle& style = {});
    // A square icon button.
    eng::Button& iconButton(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& sprite,
                            const eng::Color& fill, const eng::Color& iconColor = {1, 1, 1, 1});
    static eng::Text* label(eng::Button& b);

    // Click bindings, run in the order added.
    static void click(eng::Button& b, eng::GameObject& target, const std::string& method);
    static void clickInt(eng::Button& b, eng::GameObject& target, const std::string& method, int arg);
    static void clickBool(eng::Button& b, eng::GameObject& target, const std::string& method, bool arg);
    static void clickStr(eng::Button& b, eng::GameObject& target, const std::string& method, const std::string& arg);
    static void clickObj(eng::Button& b, eng::GameObject& target, const std::string& method, eng::GameObject& arg);
    static void clickFloat(eng::Button& b, eng::GameObject& target, const std::string& method, float arg);
    static eng::MethodBinding binding(eng::GameObject& target, const std::string& method);

private:
    eng::Scene& scene_;
};

// Style presets.
namespace Styles {
ButtonStyle primary(int fontSize = 26);    // amber call to action
ButtonStyle secondary(int fontSize = 22);  // olive
ButtonStyle quiet(int fontSize = 20);      // gunmetal
ButtonStyle danger(int fontSize = 22);
}  // namespace Styles
