/*
 * Turns pointer positions and key steps into a clamped value and shows it by moving the anchors of
 * the fill and handle. Changes pass through apply, which reports whether the value differs, and
 * setValue calls the bindings only then.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBinding.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("minValue", minValue);
    r.field("maxValue", maxValue);
    r.field("wholeNumbers", wholeNumbers);
    r.field("value", value_);
    r.field("direction", direction);
    r.field("fillRect", fillRect);
    r.field("handleRect", handleRect);
    r.field("onValueChanged", onValueChanged);
}

void Slider::awake()
{
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const
{
    // NaN would pass through std::clamp and never equal the stored value, so it is replaced by
    // minValue first.
    if (std::isnan(v)) v = minValue;
    // Sorted because std::clamp needs lo <= hi, while minValue may be the larger one on a
    // descending slider.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue) return 0.0f;
    // Also works for a descending range: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::apply(float v)
{
    v = clampValue(v);
    if (v == value_) return false;
    value_ = v;
    updateVisuals();
    return true;
}

void Slider::setValueWithoutNotify(float v) { apply(v); }

void Slider::setValue(float v)
{
    if (!apply(v)) return;
    MethodArg arg(value_);
    UIBinding::invoke(onValueChanged, *this, "onValueChanged", &arg);
}

void Slider::updateVisuals()
{
    float t = normalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // A reversed fill grows from the far end: at t = 0.3 it spans 0.7 to 1. Only the slider's
        // axis is touched.
        fill->anchorMin[axis] = reverse ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reverse ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reverse ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::setFromPointer(Vec2 screen)
{
    Rect r = screenRect();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    // A rectangle with no length, such as one off any canvas, would divide by zero.
    if (r.size[axis] <= 0.0f) return;
    float t = std::clamp((screen[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::pointerDown(const UIEvent& e)
{
    Selectable::pointerDown(e);
    if (usable()) setFromPointer(e.position);
}

bool Slider::step(int dir)
{
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    if (!horizontal || !usable()) return false;
    // A right-to-left slider grows leftwards, so the sign is flipped to make the handle follow the
    // key.
    if (direction == SliderDirection::RightToLeft) dir = -dir;
    const float size = wholeNumbers ? 1.0f : (maxValue - minValue) / 20.0f;
    setValue(value_ + float(dir) * size);
    // The step counts as used even at the end of the range, so the selection does not jump to
    // another widget there.
    return true;
}

void Slider::drag(const UIEvent& e)
{
    if (usable()) setFromPointer(e.position);
}

} // namespace eng
