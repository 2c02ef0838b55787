/*
 * Runs one named routine that moves the image's alpha between two values, either once at start or
 * on request before a scene reload. start() and DoFadeOut() share the name "Fade", which lets the
 * second replace the first.
 */
#include "game/kit/LevelLoadFade.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "game/kit/MissionHooks.h"

LevelLoadFade::LevelLoadFade() = default;
LevelLoadFade::~LevelLoadFade() = default;

void LevelLoadFade::start()
{
    if (!fadeImage) fadeImage = gameObject().getComponent<eng::Image>();
    if (fadeInOnStart) startRoutine("Fade", fade(1.0f, 0.0f, false));
    else setAlpha(0.0f);
}

void LevelLoadFade::setAlpha(float a)
{
    if (!fadeImage) return;
    fadeImage->color.a = a;
    fadeImage->setEnabled(a > 0.0f);
}

void LevelLoadFade::DoFadeOut()
{
    stopRoutine("Fade");
    // Starts from the current alpha, so interrupting a fade-in at 0.4 darkens from 0.4 without a
    // jump.
    startRoutine("Fade", fade(fadeImage ? fadeImage->color.a : 0.0f, 1.0f, true));
}

eng::Routine LevelLoadFade::fade(float from, float to, bool thenRestart)
{
    fading_ = true;
    const float began = engine().time().unscaledTime();
    for (;;) {
        // A fadeTime of zero or less finishes in the first pass, with no division.
        const float t = fadeTime > 0.0f ? (engine().time().unscaledTime() - began) / fadeTime : 1.0f;
        setAlpha(eng::Lerp(from, to, t));
        if (t >= 1.0f) break;
        co_await eng::NextFrame();
    }
    fading_ = false;
    if (!thenRestart) co_return;
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->knifeAfterDie();
    // Clears any slow motion before the scene loads again.
    engine().time().setTimeScale(1.0f);
    engine().scenes().load(engine().activeScene().buildIndex());
}

void LevelLoadFade::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("fadeTime", fadeTime);
    r.field("fadeInOnStart", fadeInOnStart);
    r.field("fadeImage", fadeImage);
}

void LevelLoadFade::registerMethods(eng::MethodTable<LevelLoadFade>& m)
{
    m.add("DoFadeOut", &LevelLoadFade::DoFadeOut);
}
