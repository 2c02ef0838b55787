#pragma once
// Makes the toggles that name it exclusive: turning one on turns the others
// off. Without allowSwitchOff the last one on cannot be turned off by a click.
// Members are the active toggles whose group is this one.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

#include <vector>

namespace eng {

class Toggle;

class ToggleGroup : public Behaviour {
    TM_COMPONENT(ToggleGroup, eng::Behaviour)
public:
    bool allowSwitchOff = false;

    void reflect(Reflector& r) override;

    std::vector<Toggle*> toggles() const;        // in scene order
    std::vector<Toggle*> activeToggles() const;  // those that are on
    // Turns the others off after `t` came on.
    void turnedOn(Toggle& t);
};

} // namespace eng
