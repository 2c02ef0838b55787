/*
 * Answers a widget's layout, scale and naming queries from its game object, holding no state of
 * its own.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Rect Widget::rect() const { return RectTransform::layoutRect(gameObject()); }
Rect Widget::screenRect() const { return RectTransform::screenRectOf(gameObject()); }

float Widget::canvasScale() const
{
    // Outside a canvas the scale is 1, so one unit counts as one pixel.
    const Canvas* c = Canvas::of(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

std::string Widget::path() const { return pathOf(gameObject()); }

std::string Widget::pathOf(const GameObject& object)
{
    // Built from the leaf upwards by prepending: "FireButton", "HUD/FireButton",
    // "Canvas/HUD/FireButton".
    std::string out = object.name();
    for (const GameObject* p = object.parentObject(); p; p = p->parentObject()) out = p->name() + "/" + out;
    return out;
}

} // namespace eng
