#pragma once
// A simpler set of completion buttons counting "CurrentLevel" up to 10. The
// shipped mission scene does not place it (it would cap a 20-level campaign).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class GameCompleteScript : public eng::Behaviour {
    TM_COMPONENT(GameCompleteScript, eng::Behaviour)
public:
    void NextButtonClicked();
    void HomeButtonClicked();
    void RestartButtonClicked();

    static void registerMethods(eng::MethodTable<GameCompleteScript>& m);

private:
    void beginLeaving();
};
