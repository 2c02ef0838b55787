#pragma once
// Paints the selected vehicle of the garage with the stored or the clicked
// colour.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class CarPaintScript : public eng::Behaviour {
    TM_COMPONENT(CarPaintScript, eng::Behaviour)
public:
    std::vector<eng::AssetPath> CarColorMats;
    std::vector<eng::Ref<eng::GameObject>> Cars;
    int currentBus = 0;  // run-time

    static inline int carno = 0;
    static inline int CarDefaultPaint = 0;

    void EnableCall();
    void carPaintClicked(int no);

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<CarPaintScript>& m);
};

// Gives the first material of `car`'s renderer the colour `index` of `mats`;
// an index outside the list or a car without a renderer is reported and skipped.
void paintCar(eng::GameObject* car, const std::vector<eng::AssetPath>& mats, int index, const char* who);
