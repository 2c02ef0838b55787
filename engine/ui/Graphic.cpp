/*
 * Looks up a graphic's rectangles and canvas from its game object on each call, keeping no copy
 * that could go stale when the layout changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("color", color);
    r.field("raycastTarget", raycastTarget);
}

Rect Graphic::rect() const { return RectTransform::layoutRect(gameObject()); }
Rect Graphic::screenRect() const { return RectTransform::screenRectOf(gameObject()); }
Canvas* Graphic::canvas() const { return Canvas::of(gameObject()); }

} // namespace eng
