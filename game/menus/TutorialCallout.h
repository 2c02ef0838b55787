#pragma once
// Keeps a tutorial page's callout on the control it points at. The page's
// own shown state is the tutorial's (TutorialScript switches pages); this
// shows the page's contents only while the target is in view: on its screen,
// not under a dialog, a screen opened over it or the transition overlay, and
// not scrolled out of its list. While shown, the pointer sits beside the
// target and the bubble beyond it, on the first side (the preferred one, its
// opposite, then the other two, each slid along the target) where both stay
// on the screen and cover no other control (and, where it can, no label);
// they follow the target as its
// list scrolls and as the window changes shape. Keys and the pad select the
// target first (or the page's own button when the target is a whole screen).
//
// Without a pointer the page keeps its authored layout and only shows and
// hides with its target (a prompt that belongs to a whole screen).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

enum class CalloutSide { Right, Left, Above, Below };
TM_ENUM_NAMES(CalloutSide, "right", "left", "above", "below")

class TutorialCallout : public eng::Behaviour {
    TM_COMPONENT(TutorialCallout, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::RectTransform> bubble;
    eng::Ref<eng::RectTransform> pointer;
    CalloutSide side = CalloutSide::Right;
    float gap = 4.0f;     // canvas units from the target's edge to the pointer
    float margin = 8.0f;  // kept free along the screen's edges

    // Whether the callout shows now (its page shown and its target in view).
    bool showing() const { return showing_; }

    void onEnable() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    struct Placement {
        CalloutSide side;
        eng::Rect pointer, bubble;  // canvas units
    };

    // The target's rectangle as a pointer could reach it (cut to its scroll
    // view), in screen pixels; false while it is out of view.
    bool targetInView(eng::Rect& screen) const;
    void showContents(bool on);
    Placement place(const eng::Rect& targetRect, float scale) const;
    void apply(const Placement& p);

    bool showing_ = false;
    bool placed_ = false;
    eng::Rect placedFor_;
    eng::Vec2 screenFor_{0, 0};
};
