#pragma once
// Orbits an object (a menu camera) around a centre at a fixed radius.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

class CamRotateAround : public eng::Behaviour {
    TM_COMPONENT(CamRotateAround, eng::Behaviour)
public:
    eng::Ref<eng::Transform> center;
    eng::Vec3 axis{0, 1, 0};
    float radius = 2.0f;
    float radiusSpeed = 0.5f;
    float rotationSpeed = 80.0f;  // degrees per second

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    // The point on the sphere around the centre in the object's direction; the
    // centre itself when the object sits on it (there is no direction to push along).
    eng::Vec3 pointOnSphere() const;
};
