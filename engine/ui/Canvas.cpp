/*
 * Works out how canvas units map to screen pixels. Scale settings are read from the root canvas,
 * found by climbing the parents, so a nested canvas's own are ignored.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Canvas::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("scaleMode", scaleMode);
    r.field("referenceResolution", referenceResolution);
    r.field("screenMatchMode", screenMatchMode);
    r.field("matchWidthOrHeight", matchWidthOrHeight);
    r.field("constantScale", constantScale);
    r.field("sortOrder", sortOrder);
}

Vec2 Canvas::screenSize() const
{
    if (isAttached() && gameObject().scene())
        if (const Platform* p = engine().system<Platform>()) return p->screenSize();
    return Platform::kDefaultScreenSize;
}

Canvas* Canvas::of(const GameObject& object)
{
    // Starts at the object itself, so isRoot() has to ask from the parent.
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRoot() const
{
    const GameObject* p = gameObject().parentObject();
    return !p || !of(*p);
}

Canvas& Canvas::root()
{
    // Not being root means a canvas exists above, so of() cannot return null here.
    Canvas* c = this;
    while (!c->isRoot()) c = of(*c->gameObject().parentObject());
    return *c;
}

const Canvas& Canvas::root() const { return const_cast<Canvas*>(this)->root(); }

float Canvas::scaleFactor() const
{
    const Canvas& r = root();
    // The floor keeps the division in rect() away from zero.
    if (r.scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(r.constantScale, 1e-4f);
    Vec2 screen = r.screenSize();
    Vec2 ref = glm::max(r.referenceResolution, Vec2(1, 1));
    if (r.screenMatchMode == ScreenMatchMode::Expand) return std::max(std::min(screen.x / ref.x, screen.y / ref.y), 1e-4f);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average gives 1.25.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float match = std::clamp(r.matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

Rect Canvas::rect() const
{
    return Rect{Vec2(0, 0), root().screenSize() / scaleFactor()};
}

} // namespace eng
