#pragma once
// A humanoid figure of primitives with the bones the Animator poses (Hips,
// Spine, Head, ArmL, ArmR, LegL, LegR) and no colliders: the visible body of
// a scripted target (whose one capsule is on its root), a seated passenger,
// a driver. Kit characters with hit zones come from the kit's CharacterFactory.
#include "Geometry.h"

#include <string>

struct Outfit {
    eng::Color jacket{0.2f, 0.2f, 0.22f, 1.0f};
    eng::Color shirt{0.9f, 0.9f, 0.88f, 1.0f};
    eng::Color trousers{0.15f, 0.15f, 0.17f, 1.0f};
    eng::Color skin{0.82f, 0.64f, 0.5f, 1.0f};
    eng::Color hair{0.12f, 0.1f, 0.08f, 1.0f};
    bool tie = false;
    bool cap = false;
    bool sunglasses = false;
};

namespace Figure {

// Built facing +Z with the feet at the parent's origin; every part on layer 13.
eng::GameObject& build(Geometry& geo, eng::Transform* parent, const std::string& name, const Outfit& outfit);

Outfit suit(const eng::Color& jacket);    // the drug lord, the banker, the bosses
Outfit casual(int variant);               // couriers, smugglers
Outfit workwear();                        // the interrogator, the driver

}  // namespace Figure
