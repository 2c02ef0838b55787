#pragma once
// A value between minValue and maxValue set by pressing or dragging along the
// slider's rectangle. A change calls onValueChanged with the new value. The
// fill and handle rectangles, when given, are re-anchored to show the value.
#include "engine/core/MethodBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {


enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TM_ENUM_NAMES(SliderDirection, "leftToRight", "rightToLeft", "bottomToTop", "topToBottom")

class Slider : public Selectable {
    TM_COMPONENT(Slider, eng::Selectable)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<MethodBinding> onValueChanged;

    void reflect(Reflector& r) override;
    void awake() override;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); calls onValueChanged if it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    static void registerMethods(MethodTable<Slider>& m) { m.add("setValue", &Slider::setValue); }

    bool wantsDrag() const override { return true; }
    void pointerDown(const UIEvent& e) override;
    void drag(const UIEvent& e) override;
    // A key step is a twentieth of the range (one for whole numbers), along
    // the slider's own direction: left and right move a horizontal slider.
    bool step(int direction) override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
    void updateVisuals();
    bool apply(float v);

    float value_ = 0.0f;
};

} // namespace eng
