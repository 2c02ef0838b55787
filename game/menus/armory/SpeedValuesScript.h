#pragma once
// The four stat bars of the gun selection screen; every rifle's display sets
// the shared values and asks the bars to show them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Image;
}

class SpeedValuesScript : public eng::Behaviour {
    TM_COMPONENT(SpeedValuesScript, eng::Behaviour)
public:
    SpeedValuesScript();
    ~SpeedValuesScript() override;

    eng::Ref<eng::Image> Accuracy, Damage, Range, Handling;

    static inline float Accuracyval = 0.0f;
    static inline float Damageval = 0.0f;
    static inline float Rangeval = 0.0f;
    static inline float Handlingval = 0.0f;

    void changesValues();

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<SpeedValuesScript>& m);
};
