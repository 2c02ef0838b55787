#pragma once
// On a screen that brings its own sound (a dialog, a video offer): the menu
// music pauses while it is shown and the right track resumes when it closes,
// the selection music if a selection screen is still open, else the menu's.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"

class OnEnableMusicScript : public eng::Behaviour {
    TM_COMPONENT(OnEnableMusicScript, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> SelectionDia, EvntDia, EvntBack, MissionBack;
    eng::Ref<eng::AudioSource> MusicBg;
    eng::Ref<eng::AudioSource> MusicSelection;

    void onEnable() override;
    void onDisable() override;
    void reflect(eng::Reflector& r) override;
};
