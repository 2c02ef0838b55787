/*
 * Turns short calls into scene objects with UI components. A Box works out anchors, pivot, offset
 * and size; node() copies them to a RectTransform, and the panel, icon, text, bar and button
 * builders add their graphics on top of node(). Click helpers then append method bindings to a
 * finished button, and the style presets supply its colours and font size. The builders return
 * references to what they made, so callers can adjust it afterwards.
 */
#include "Ui.h"

#include "Palette.h"

#include "engine/ui/RectTransform.h"

namespace {

// Matches whole sprite names. A new sprite with stretchable borders has to be added here, or
// image() leaves its type at the default.
bool sliced(const std::string& sprite)
{
    return sprite == "sprites/rounded" || sprite == "sprites/rounded_small" || sprite == "sprites/panel" ||
           sprite == "sprites/button";
}

} // namespace

// Using one point for both anchors and the pivot makes the size absolute and measures the offset
// from that point. With (1, 0, -10, 10, ...) the element's lower right corner is 10 in from the
// parent's lower right.
Box Box::at(float ax, float ay, float x, float y, float w, float h)
{
    Box b;
    b.anchorMin = b.anchorMax = b.pivot = {ax, ay};
    b.position = {x, y};
    b.size = {w, h};
    return b;
}

// The size is negative because it is added to the parent's full span. fill(10, 4, 20, 8) gives a
// size of (-30, -12) and an offset of (-5, -2): in a parent 100 wide, the element runs from 10 to
// 80.
Box Box::fill(float left, float bottom, float right, float top)
{
    Box b;
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 1};
    b.size = {-(left + right), -(bottom + top)};
    b.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return b;
}

// The pivot is on the top edge and y points up, so the inset is negated to move down. top(60, 10,
// 20) is 60 tall, starts 10 below the parent's top and is 40 narrower than it.
Box Box::top(float height, float inset, float side)
{
    Box b;
    b.anchorMin = {0, 1};
    b.anchorMax = {1, 1};
    b.pivot = {0.5f, 1};
    b.position = {0, -inset};
    b.size = {-2 * side, height};
    return b;
}

Box Box::bottom(float height, float inset, float side)
{
    Box b;
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 0};
    b.pivot = {0.5f, 0};
    b.position = {0, inset};
    b.size = {-2 * side, height};
    return b;
}

eng::GameObject& Ui::root(const std::string& name, bool active)
{
    eng::GameObject& o = scene_.createObject(name);
    o.setActive(active);
    return o;
}

eng::GameObject& Ui::group(eng::GameObject& parent, const std::string& name, bool active)
{
    eng::GameObject& o = scene_.createObject(name, &parent.transform());
    o.setActive(active);
    return o;
}

// Adds the rectangle that group() leaves out; the visible elements in this class are built on it.
eng::GameObject& Ui::node(eng::GameObject& parent, const std::string& name, const Box& box, bool active)
{
    eng::GameObject& o = group(parent, name, active);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.anchorMin = box.anchorMin;
    rt.anchorMax = box.anchorMax;
    rt.pivot = box.pivot;
    rt.anchoredPosition = box.position;
    rt.sizeDelta = box.size;
    return o;
}

// Adds a new Image component, so use it once per object. Layers such as the backdrop's pattern go
// on a child node.
eng::Image& Ui::image(eng::GameObject& o, const std::string& sprite, const eng::Color& color, bool raycast)
{
    auto& img = o.addComponent<eng::Image>();
    img.sprite.path = sprite;
    img.color = color;
    img.raycastTarget = raycast;
    if (sliced(sprite)) img.type = eng::ImageType::Sliced;
    return img;
}

eng::GameObject& Ui::panel(eng::GameObject& parent, const std::string& name, const Box& box, const eng::Color& color,
                           const std::string& sprite, bool raycast)
{
    eng::GameObject& o = node(parent, name, box);
    image(o, sprite, color, raycast);
    return o;
}

// The field itself takes pointers while the pattern over it does not, so the pattern never becomes
// the target in its place.
eng::GameObject& Ui::backdrop(eng::GameObject& parent, const std::string& name, const eng::Color& color)
{
    eng::GameObject& o = node(parent, name, Box::fill());
    image(o, "", color, true);
    // A faint camouflage weave keeps large fields from looking flat.
    image(node(o, "Pattern", Box::fill()), "textures/camo_urban", {1, 1, 1, 0.035f}, false);
    return o;
}

eng::GameObject& Ui::icon(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& sprite,
                          const eng::Color& color)
{
    eng::GameObject& o = node(parent, name, box);
    auto& img = image(o, sprite, color, false);
    img.preserveAspect = true;
    return o;
}

eng::Text& Ui::text(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& str, int size,
                    const eng::Color& color, eng::TextAnchor anchor, bool bold)
{
    eng::GameObject& o = node(parent, name, box);
    auto& t = o.addComponent<eng::Text>();
    t.text = str;
    t.fontSize = size;
    t.color = color;
    t.alignment = anchor;
    t.raycastTarget = false;
    t.bestFit = true;
    t.maxSize = size;
    // Lets a long string shrink to two thirds of its size but not below 10: size 24 may go down to
    // 16, size 20 to 13 and size 12 to 10.
    t.minSize = std::max(10, size * 2 / 3);
    if (bold) t.font.path = "fonts/DejaVuSans-Bold";
    return t;
}

// Returns the fill's image rather than the background's, so the caller can change fillAmount
// later. The fill is inset by 2, which leaves a rim of the back colour.
eng::Image& Ui::bar(eng::GameObject& parent, const std::string& name, const Box& box, const eng::Color& back,
                    const eng::Color& fill, float amount)
{
    eng::GameObject& o = panel(parent, name, box, back, "sprites/rounded_small", false);
    eng::GameObject& f = node(o, "Fill", Box::fill(2, 2, 2, 2));
    auto& img = image(f, "sprites/rounded_small", fill, false);
    // Has to follow image(), which sets this sprite to Sliced; the fill method and amount need the
    // Filled type.
    img.type = eng::ImageType::Filled;
    img.fillMethod = eng::FillMethod::Horizontal;
    img.fillAmount = amount;
    return img;
}

eng::Button& Ui::button(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                        const ButtonStyle& style)
{
    eng::GameObject& o = node(parent, name, box);
    auto& bg = image(o, style.sprite, style.fill, true);
    auto& b = o.addComponent<eng::Button>();
    // Makes the background the graphic the button acts on. It is also the part that takes
    // pointers, since text() and icon() turn that off for what lies on top.
    b.targetGraphic = &bg;
    // An empty label creates no child at all, so label() returns null for such a button.
    if (!label.empty()) text(o, "Label", Box::fill(10, 4, 10, 4), label, style.fontSize, style.text,
                             eng::TextAnchor::MiddleCenter, style.bold);
    return b;
}

eng::Button& Ui::iconButton(eng::GameObject& parent, const std::string& name, const Box& box, const std::string& sprite,
                            const eng::Color& fill, const eng::Color& iconColor)
{
    ButtonStyle s;
    s.fill = fill;
    s.sprite = "sprites/rounded_small";
    eng::Button& b = button(parent, name, box, "", s);
    // A fifth of the shorter side: a 50 by 40 box gives a margin of 8 all round. This needs a
    // fixed-size box, because a stretched box holds a negative size difference.
    const float inset = std::min(box.size.x, box.size.y) * 0.2f;
    icon(b.gameObject(), "Icon", Box::fill(inset, inset, inset, inset), sprite, iconColor);
    return b;
}

// Returns null if there is no "Label" child or it has no Text, so check the result before use.
eng::Text* Ui::label(eng::Button& b)
{
    eng::Transform* t = b.transform().find("Label");
    return t ? t->gameObject().getComponent<eng::Text>() : nullptr;
}

// The method is kept as a name and is not checked here, so a misspelt one passes through the build
// unnoticed.
eng::MethodBinding Ui::binding(eng::GameObject& target, const std::string& method)
{
    eng::MethodBinding m;
    m.target = &target;
    m.method = method;
    return m;
}

void Ui::click(eng::Button& b, eng::GameObject& target, const std::string& method)
{
    b.onClick.push_back(binding(target, method));
}

// This and the helpers below fill one argument field of the binding and leave the others at their
// defaults. The field must suit the parameter the named method takes.
void Ui::clickInt(eng::Button& b, eng::GameObject& target, const std::string& method, int arg)
{
    auto m = binding(target, method);
    m.intArg = arg;
    b.onClick.push_back(m);
}

void Ui::clickBool(eng::Button& b, eng::GameObject& target, const std::string& method, bool arg)
{
    auto m = binding(target, method);
    m.boolArg = arg;
    b.onClick.push_back(m);
}

void Ui::clickStr(eng::Button& b, eng::GameObject& target, const std::string& method, const std::string& arg)
{
    auto m = binding(target, method);
    m.stringArg = arg;
    b.onClick.push_back(m);
}

void Ui::clickObj(eng::Button& b, eng::GameObject& target, const std::string& method, eng::GameObject& arg)
{
    auto m = binding(target, method);
    m.objectArg = &arg;
    b.onClick.push_back(m);
}

void Ui::clickFloat(eng::Button& b, eng::GameObject& target, const std::string& method, float arg)
{
    auto m = binding(target, method);
    m.floatArg = arg;
    b.onClick.push_back(m);
}

namespace Styles {

// Dark text replaces the default light one to stay readable on amber. The other presets keep the
// light text on their darker fills.
ButtonStyle primary(int fontSize)
{
    ButtonStyle s;
    s.fill = Palette::kAmber;
    s.text = Palette::kTextDark;
    s.fontSize = fontSize;
    return s;
}

ButtonStyle secondary(int fontSize)
{
    ButtonStyle s;
    s.fill = Palette::kOlive;
    s.fontSize = fontSize;
    return s;
}

ButtonStyle quiet(int fontSize)
{
    ButtonStyle s;
    s.fill = Palette::kPanelLight;
    s.fontSize = fontSize;
    s.bold = false;
    return s;
}

ButtonStyle danger(int fontSize)
{
    ButtonStyle s;
    s.fill = Palette::kRed;
    s.fontSize = fontSize;
    return s;
}

}  // namespace Styles
