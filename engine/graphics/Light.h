#pragma once
// A light source. The renderer uses the brightest enabled directional light as
// the sun (the only one that casts shadows) and the nearest few point and spot
// lights per scene. Lights shine along the object's forward axis.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
TM_ENUM_NAMES(LightType, "directional", "point", "spot")

class Light : public Behaviour {
    TM_COMPONENT(Light, Behaviour)
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot: reach in metres
    float spotAngle = 30.0f;   // spot: full cone angle in degrees
    bool shadows = true;       // directional only

    void reflect(Reflector& r) override;
    static void registerMethods(MethodTable<Light>& m);
    void setIntensity(float v) { intensity = v; }
};

} // namespace eng
