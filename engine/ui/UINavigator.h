#pragma once
// Keys and the game pad on the UI, for players without a touch screen.
//
// - The back key (Input::takeBack) clicks the topmost back button in view
//   (Button::backKey): a dialog's close or cancel, a screen's way back.
// - Arrows, Tab (Shift+Tab back) and the pad's d-pad or left stick move the
//   selection between the navigable widgets in view; Enter or the pad's A
//   submits the selected one; left and right step a selected slider.
// - The mouse wheel scrolls the scroll view under the pointer.
//
// "In view" is what a pointer could reach: a press at the widget's centre
// would land on it. A dialog's scrim hides the screen below, the transition
// overlay hides everything, and a widget scrolled out of its view counts while
// the view itself is in view (selecting it scrolls it in).
//
// The focus ring shows from the first key or pad press until the next pointer
// press, so mouse and touch players never see it. When the selected widget
// leaves the view (a dialog opens, the screen changes), the most recently
// selected widget that is in view again takes over (closing a dialog returns
// to the button that opened it); failing that the screen's first focus: the
// widget the game asked for this frame (prefer), else a firstFocus widget,
// else the first in reading order.
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Button;
class Engine;
class Graphic;
class Input;
class ScrollRect;
class UISystem;
class Widget;

class UINavigator {
public:
    explicit UINavigator(UISystem& ui) : ui_(ui) {}

    // Once a frame, after the pointer events; `editing` when an input field
    // had the keys as the frame began.
    void frame(Input& input, bool editing);

    Selectable* selected() const { return selected_.get(); }
    // Selects a widget (nullptr clears); with ring the focus ring shows.
    void select(Selectable* widget, bool ring);
    bool ringShown() const { return ring_ && selected_.get(); }
    // The focus ring around the selected widget, in screen pixels.
    bool ringRect(Rect& out) const;

    // A pointer went down on `pressed` (maybe nullptr): the ring hides and the
    // selection follows the pointer.
    void pointerPressed(Widget* pressed);
    // The widget the game points the player at now (a tutorial's callout): the
    // first focus while it is in view. Asked for again every frame.
    void prefer(Selectable* widget) { preferred_ = widget; }

    // Whether a pointer at the widget's centre would reach it, or for a widget
    // inside a scroll view, the view at the nearest point of it.
    bool inView(const Selectable& widget) const;
    // The back button that the back key would click now, or nullptr.
    Button* backButton() const;
    // Every control in view, interactable or not, with its screen rectangle.
    std::vector<std::pair<Selectable*, Rect>> widgetsInView() const;

private:
    struct Candidate {
        Selectable* widget;
        Rect rect;  // screen pixels
        int order;  // draw order: higher is on top
    };

    // The widgets in view that `wanted` accepts (checked before the costlier view test).
    std::vector<Candidate> candidates(const std::function<bool(const Selectable&)>& wanted) const;
    std::vector<Candidate> navigableInView() const;
    static bool navigable(const Selectable& widget);
    // Keeps the selection on a navigable widget in view, or moves it on.
    void revalidate();
    Selectable* replacement(const std::vector<Candidate>& list) const;
    void remember(Selectable& widget);
    // The first key press only shows the ring (true); later ones act.
    bool showRing();
    void move(Vec2 direction);
    void tab(bool backwards);
    void submit(Input& input);
    void wheel(const Input& input);
    // Selects with the ring and scrolls the widget into its view.
    void choose(Selectable& widget);

    UISystem& ui_;
    Ref<Selectable> selected_;
    Ref<Selectable> preferred_;
    std::vector<Ref<Selectable>> history_;  // most recent last
    bool ring_ = false;
    Vec2 stick_{0, 0};  // the left stick's last reading, for its edges
    int64_t frame_ = 0;
    int64_t nextScan_ = 0;
};

} // namespace eng
