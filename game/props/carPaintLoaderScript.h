#pragma once
// Gives a vehicle on display its stored paint when it is shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"

#include <vector>

class carPaintLoaderScript : public eng::Behaviour {
    TM_COMPONENT(carPaintLoaderScript, eng::Behaviour)
public:
    std::vector<eng::AssetPath> CarColorMats;
    eng::Ref<eng::GameObject> Cars;
    int CarId = 0;

    void onEnable() override;
    void reflect(eng::Reflector& r) override;
};
