#pragma once
// A label that names a gesture ("Tap PLAY", "Drag the right side of the
// screen") says what the player's device does instead: its own text while
// touch is the active input, the keyboard-and-mouse or pad wording while one
// of those is (Input::activeDevice). An empty wording keeps the label's own
// text. A text some script writes into the label becomes its own text.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

#include <string>

namespace eng {

class Text;

class TextForInput : public Behaviour {
    TM_COMPONENT(TextForInput, eng::Behaviour)
public:
    std::string keyboardMouse;
    std::string pad;

    void reflect(Reflector& r) override;
    void awake() override;
    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }

private:
    void apply();

    Text* label_ = nullptr;
    std::string own_;      // the label's own text, for touch
    std::string written_;  // what this component wrote last
};

} // namespace eng
