#pragma once
// Base of everything the UI draws (text, images). Only enabled graphics on
// active objects are drawn, and only those with raycastTarget take pointers.
// The tint is run-time state set by the widget that owns the graphic (pressed,
// disabled); the renderer draws color times tint.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class Graphic : public Behaviour {
    TM_COMPONENT(Graphic, eng::Behaviour)
public:
    Color color = Colors::White;
    bool raycastTarget = true;

    void reflect(Reflector& r) override;

    const Color& tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }
    Color drawColor() const { return color * tint_; }

    Rect rect() const;        // canvas units
    Rect screenRect() const;  // screen pixels
    Canvas* canvas() const;

private:
    Color tint_ = Colors::White;
};

} // namespace eng
