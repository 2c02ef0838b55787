#pragma once
// Receives the calls animated objects (intro cameras, actors, one-shot
// effects) raise at marked frames, and the briefing's confirm button.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

class GameplayScript;
class PlayerWeapons;
class SceneManagetScript;

class AnimationEventCall : public eng::Behaviour {
    TM_COMPONENT(AnimationEventCall, eng::Behaviour)
public:
    // The COVERT 2 and 3 alert has made the targets run: actors shown later run at once.
    static inline bool isfired = false;

    eng::Ref<SceneManagetScript> manager;
    eng::Ref<GameplayScript> handler;
    eng::Ref<PlayerWeapons> gunHndlr;

    void StartBtnClick();
    void ImageEffect();
    void EventCallOffGameobject();
    void SparkCall();
    void CharacterOn();
    eng::Routine Delay();

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<AnimationEventCall>& m);

private:
    void findLinks();
};
