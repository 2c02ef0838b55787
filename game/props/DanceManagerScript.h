#pragma once
// Switches the menu character's animation controller from a button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace eng {
class Animator;
}

class DanceManagerScript : public eng::Behaviour {
    TM_COMPONENT(DanceManagerScript, eng::Behaviour)
public:
    DanceManagerScript();
    ~DanceManagerScript() override;

    eng::Ref<eng::Animator> playerAnim;

    // `controller` is the animator controller's asset path.
    void danceClicked(std::string controller);

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<DanceManagerScript>& m);
};
