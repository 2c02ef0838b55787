#pragma once
// On the briefing panel: shows its OK button after the level's delay (never
// during the in-mission tutorial) and starts the mission's music.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class AudioSource;
}

class TextTyper : public eng::Behaviour {
    TM_COMPONENT(TextTyper, eng::Behaviour)
public:
    eng::Ref<eng::AudioSource> MusicBg;
    eng::Ref<eng::GameObject> okbutton;

    // Seconds before the OK button shows: 20 in RESCUE 2, 10 in COVERT 1, else 3.
    static float okButtonDelay(int mission, int levelNo);

    void StartTyping();
    void MusicPlay();
    void OkBtnActive();

    void start() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<TextTyper>& m);
};
