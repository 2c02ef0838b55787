#pragma once
// Base of the UI components that react to pointers. The event system finds
// the topmost graphic under a pointer and then, from that graphic's object
// upwards, the first active widget that wants the press (and the first that
// wants drags). A graphic with no such widget above it still blocks the
// pointer from what lies underneath.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <string_view>

namespace eng {

class Widget : public Behaviour {
    TM_COMPONENT(Widget, eng::Behaviour)
public:
    virtual bool wantsPress() const { return false; }
    virtual bool wantsDrag() const { return false; }
    virtual bool wantsFocus() const { return false; }
    // Drags of a widget that also took the press (sliders, sticks) begin at
    // once; others (scroll views) wait for the drag threshold.
    virtual bool dragsImmediately() const { return true; }

    virtual void pointerDown(const UIEvent& e) {}
    virtual void pointerUp(const UIEvent& e) {}
    virtual void pointerClick(const UIEvent& e) {}
    virtual void pointerEnter(const UIEvent& e) {}
    virtual void pointerExit(const UIEvent& e) {}
    virtual void beginDrag(const UIEvent& e) {}
    virtual void drag(const UIEvent& e) {}
    virtual void endDrag(const UIEvent& e) {}

    // Keyboard focus (input fields).
    virtual void focusGained() {}
    virtual void focusLost() {}
    virtual void textTyped(std::string_view utf8) {}
    virtual void keyTyped(std::string_view key) {}

    Rect rect() const;        // canvas units
    Rect screenRect() const;  // screen pixels
    float canvasScale() const;
    // "Canvas/HUD/FireButton", for messages.
    std::string path() const;
    static std::string pathOf(const GameObject& object);
};

} // namespace eng
