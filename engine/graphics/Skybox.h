#pragma once
// The sky behind everything a camera with skybox clearing shows: a vertical
// gradient with a sun disc. One per scene (the first active one is used).
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

namespace eng {

class Skybox : public Behaviour {
    TM_COMPONENT(Skybox, Behaviour)
public:
    Color zenithColor{0.22f, 0.42f, 0.72f, 1.0f};
    Color horizonColor{0.72f, 0.8f, 0.88f, 1.0f};
    Color groundColor{0.36f, 0.36f, 0.34f, 1.0f};
    // Towards the sun. Zero follows the sun light (against its shining direction).
    Vec3 sunDirection{0, 0, 0};
    Color sunColor{1.0f, 0.95f, 0.8f, 1.0f};
    float sunSize = 1.5f;            // angular radius of the disc, degrees
    float cloudCover = 0.45f;        // 0 clear .. 1 overcast
    Color cloudColor{1, 1, 1, 1};
    float cloudSpeed = 0.004f;       // drift, texture repeats per second

    void reflect(Reflector& r) override;
};

} // namespace eng
