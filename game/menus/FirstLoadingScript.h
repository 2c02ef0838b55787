#pragma once
// The boot scene's one script: starts the ad and analytics services, shows the
// splash and loads the menu after 7.5 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"

class FirstLoadingScript : public eng::Behaviour {
    TM_COMPONENT(FirstLoadingScript, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> FirstLoad;  // the splash

    static constexpr int kMenuScene = 1;

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine Boot();
};
