/*
 * Turns all audio on or off from one button and stores a sensitivity slider's value. At start the
 * stored sound choice and slider value are put back. After that update rewrites the percentage
 * label each frame, while musicButton and settingOkClickForSliderValue write the preferences.
 */
#include "game/settings/chnagequality.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"

void chnagequality::setSound(bool on)
{
    // Shared by start and musicButton; the toggle is set without notifying, so a change made here
    // is not taken for another press.
    if (auto* audio = engine().system<eng::AudioSystem>()) audio->setPaused(!on);
    if (musicoffon) musicoffon->setIsOnWithoutNotify(on);
}

void chnagequality::start()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    if (senstivitySlider) senstivitySlider->setValueWithoutNotify(Keys::SliderValue.get(p));
    // 2 is off and 1 is on; any other value leaves the audio and the toggle alone.
    const int sound = Keys::sound.get(p);
    if (sound == 2) setSound(false);
    else if (sound == 1) setSound(true);
}

void chnagequality::update()
{
    // Ties go to the even number: 0.125 shows 12 and 0.375 shows 38.
    if (senstivitySlider && sensitivityVal)
        sensitivityVal->text = std::to_string(eng::RoundHalfEven(senstivitySlider->value() * 100.0f));
}

void chnagequality::settingOkClickForSliderValue()
{
    if (!senstivitySlider) return;
    senstivitySlider->setValue(senstivitySlider->value());
    Keys::SliderValue.set(MenuUtil::prefs(*this), senstivitySlider->value());
}

void chnagequality::musicButton()
{
    if (eng::GameObject* button = engine().find("buttonclick"))
        if (auto* source = button->getComponent<eng::AudioSource>()) source->play();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // The count starts at 0, so successive presses store 1, 2, 1, 2.
    if (musicval % 2 != 0) {
        Keys::sound.set(p, 2);
        setSound(false);
    } else {
        Keys::sound.set(p, 1);
        setSound(true);
    }
    musicval += 1;
}

void chnagequality::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("musicoffon", musicoffon);
    r.field("senstivitySlider", senstivitySlider);
    r.field("sensitivityVal", sensitivityVal);
    r.field("musicval", musicval);
}

void chnagequality::registerMethods(eng::MethodTable<chnagequality>& m)
{
    m.add("musicButton", &chnagequality::musicButton)
        .add("settingOkClickForSliderValue", &chnagequality::settingOkClickForSliderValue);
}
