#pragma once
// The root of a screen-space UI. Children lay out inside it in canvas units;
// with ScaleWithScreenSize one canvas unit is one pixel of the reference
// resolution, and the canvas scales to the screen by matching its width
// (match 0), its height (match 1) or a blend of both in log space; or, with
// the Expand match, by the smaller of the two ratios, so the whole reference
// area always fits and a screen of another shape only adds room around it
// (4:3 adds height, 21:9 width): nothing laid out for the reference is cut off.
// Canvases draw and take pointers in sort order (higher on top), ties in scene
// order.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
TM_ENUM_NAMES(CanvasScaleMode, "constantPixelSize", "scaleWithScreenSize")

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
TM_ENUM_NAMES(ScreenMatchMode, "matchWidthOrHeight", "expand")

class Canvas : public Behaviour {
    TM_COMPONENT(Canvas, eng::Behaviour)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float constantScale = 1.0f;  // ConstantPixelSize: screen pixels per canvas unit
    int sortOrder = 0;

    void reflect(Reflector& r) override;

    // The platform's screen, or 1280x720 when there is none (headless).
    Vec2 screenSize() const;
    // Screen pixels per canvas unit; nested canvases use their root's.
    float scaleFactor() const;
    // The area children lay out in, in canvas units, origin bottom-left.
    Rect rect() const;
    bool isRoot() const;
    Canvas& root();
    const Canvas& root() const;

    // The nearest canvas on this object or above it; nullptr if none.
    static Canvas* of(const GameObject& object);
};

} // namespace eng
