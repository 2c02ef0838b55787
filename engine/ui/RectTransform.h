#pragma once
// Where a UI element sits inside its parent's rectangle: anchors as fractions
// of the parent, a pivot as a fraction of itself, an offset of the pivot from
// the anchors and a size added to the anchors' span. Rectangles are computed
// from the parent chain on request, in canvas units (origin bottom-left).
// An object without a RectTransform under a canvas fills its parent. The
// Transform's rotation and scale do not take part in UI layout.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform : public Component {
    TM_COMPONENT(RectTransform, eng::Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    void reflect(Reflector& r) override;

    // This element's rectangle given the rectangle of its parent.
    Rect rectIn(const Rect& parent) const;
    Rect rect() const { return layoutRect(gameObject()); }
    Rect screenRect() const { return screenRectOf(gameObject()); }

    // The rectangle an object occupies (and its children lay out in), in canvas
    // units; a root canvas object is the whole canvas.
    static Rect layoutRect(const GameObject& object);
    // The same in screen pixels; an empty rectangle for objects off any canvas.
    static Rect screenRectOf(const GameObject& object);
};

} // namespace eng
