#pragma once
// An on/off switch: a click flips it and calls onValueChanged with the new
// state; its graphic (the check mark) is shown while it is on. Toggles in a
// group are exclusive: turning one on turns the others off.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace eng {

class Toggle : public Selectable {
    TM_COMPONENT(Toggle, eng::Selectable)
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    std::vector<MethodBinding> onValueChanged;

    void reflect(Reflector& r) override;
    void awake() override;
    void onEnable() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    static void registerMethods(MethodTable<Toggle>& m) { m.add("setIsOn", &Toggle::setIsOn); }

    void pointerClick(const UIEvent& e) override;
    void submit() override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = true;
};

} // namespace eng
