#pragma once
// Gives the mouse to the game while the player is in control of the mission
// (the briefing confirmed, no pause, dialog, notice, ad or loading screen in
// front) and back to the UI otherwise: Input then captures the pointer (the
// device layer hides it and holds it in the window) unless the player is on a
// touch screen. Leaving the scene gives the mouse back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

class GameplayScript;

class MouseCapture : public eng::Behaviour {
    TM_COMPONENT(MouseCapture, eng::Behaviour)
public:
    eng::Ref<GameplayScript> gameplay;  // on the same object unless set

    void start() override;
    void update() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;

private:
    void capture(bool on);
};
