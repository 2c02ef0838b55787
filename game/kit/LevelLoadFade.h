#pragma once
// A full-screen picture that fades in from black when the level starts and
// out to black before a restart; the restart then gives the player the
// loadout back and reloads the scene. Fades run on real time so slow motion
// or a paused clock cannot hold them.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Image;
}

class LevelLoadFade : public eng::Behaviour {
    TM_COMPONENT(LevelLoadFade, eng::Behaviour)
public:
    LevelLoadFade();
    ~LevelLoadFade() override;

    float fadeTime = 0.6f;
    bool fadeInOnStart = true;
    eng::Ref<eng::Image> fadeImage;

    void DoFadeOut();
    bool fading() const { return fading_; }

    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<LevelLoadFade>& m);

private:
    eng::Routine fade(float from, float to, bool thenRestart);
    void setAlpha(float a);

    bool fading_ = false;
};
