#pragma once
// A smaller settings panel: a sound toggle that pauses all audio, and a
// sensitivity slider whose value it only stores and shows as a percentage.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class chnagequality : public eng::Behaviour {
    TM_COMPONENT(chnagequality, eng::Behaviour)
public:
    eng::Ref<eng::Toggle> musicoffon;
    eng::Ref<eng::Slider> senstivitySlider;
    eng::Ref<eng::Text> sensitivityVal;
    int musicval = 0;  // presses of the sound toggle; starts at 0 whatever is stored

    void musicButton();
    void settingOkClickForSliderValue();

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<chnagequality>& m);

private:
    void setSound(bool on);
};
