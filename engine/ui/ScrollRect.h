#pragma once
// A view that scrolls its content rectangle inside a viewport (its own
// rectangle unless given) by dragging, horizontally by default. The content
// stays clamped so it covers the viewport; with inertia it keeps gliding after
// release and slows down by decelerationRate per second. Runs on unscaled time.
// The mouse wheel over it moves it wheelStep canvas units a notch (a view that
// only scrolls sideways takes the wheel's up and down as left and right), and
// keys that select a widget inside it scroll that widget into view.
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace eng {


class ScrollRect : public Widget {
    TM_COMPONENT(ScrollRect, eng::Widget)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float wheelStep = 120.0f;

    void reflect(Reflector& r) override;
    // normalizedPosition (and its horizontal and vertical parts), velocity and dragging, for scripts.
    void reflectState(Reflector& r) override;

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = Vec2(0, 0); }
    // Wheel notches, up (and right) positive: up shows what lies above, or
    // left on a sideways view.
    void wheel(Vec2 notches);
    // Moves the content the least that brings a rectangle (canvas units) inside
    // the viewport, as far as the content reaches.
    void reveal(const Rect& target);

    static void registerMethods(MethodTable<ScrollRect>& m)
    {
        m.add("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
    }

    bool wantsDrag() const override { return true; }
    bool dragsImmediately() const override { return false; }
    void beginDrag(const UIEvent& e) override;
    void drag(const UIEvent& e) override;
    void endDrag(const UIEvent& e) override;
    void lateUpdate() override;
    void onDisable() override { dragging_ = false; stopMovement(); }

private:
    Rect viewRect() const;
    bool moves(int axis) const { return axis == 0 ? horizontal : vertical; }
    // Moves the content by a canvas-unit offset, clamped; returns the applied move.
    Vec2 moveContent(Vec2 offset);

    bool dragging_ = false;
    Vec2 velocity_{0, 0};  // canvas units per second
    Vec2 frameMove_{0, 0};
};

} // namespace eng
