/*
 * Computes rectangles from the top down: layoutRect climbs to the root canvas, and on the way back
 * rectIn places each element inside its parent's rectangle. Each call walks the chain again, so it
 * sees current anchors and offsets.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("anchorMin", anchorMin);
    r.field("anchorMax", anchorMax);
    r.field("pivot", pivot);
    r.field("anchoredPosition", anchoredPosition);
    r.field("sizeDelta", sizeDelta);
}

Rect RectTransform::rectIn(const Rect& parent) const
{
    Vec2 lo = parent.min + anchorMin * parent.size;
    Vec2 hi = parent.min + anchorMax * parent.size;
    Vec2 size = hi - lo + sizeDelta;
    // Centre anchors in a 400 wide parent at 0, with offset 20 and width 100, put the pivot at 220
    // and the element at 170 to 270.
    Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    return Rect{pivotAt - size * pivot, size};
}

Rect RectTransform::layoutRect(const GameObject& object)
{
    if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRoot()) return c->rect();
    const GameObject* parent = object.parentObject();
    Rect parentRect = parent ? layoutRect(*parent) : Rect{};
    if (const auto* rt = object.getComponent<RectTransform>()) return rt->rectIn(parentRect);
    return parentRect;
}

Rect RectTransform::screenRectOf(const GameObject& object)
{
    const Canvas* c = Canvas::of(object);
    if (!c) return Rect{};
    return layoutRect(object).scaled(c->scaleFactor());
}

} // namespace eng
