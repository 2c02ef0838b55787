/*
 * Opens the briefing with two delayed calls: start asks for the music after five seconds and lets
 * StartTyping work out when the OK button may show. StartTyping reads the mission and level from
 * the scene's manager, so both must be set before it runs.
 */
#include "game/mission/TextTyper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/SceneManagetScript.h"

float TextTyper::okButtonDelay(int mission, int levelNo)
{
    // The two levels whose opening must be watched before the shooting starts.
    if (mission == 2 && levelNo == 2) return 20.0f;
    if (mission == 3 && levelNo == 1) return 10.0f;
    return 3.0f;
}

void TextTyper::start()
{
    StartTyping();
    invoke("MusicPlay", 5.0f);
}

void TextTyper::StartTyping()
{
    const auto* manager = engine().findObjectOfType<SceneManagetScript>();
    // Event levels run on mission 1's rules and so take the short delay.
    const bool event = manager && manager->isEventLevel();
    // With no manager in the scene the delay is the same three seconds as for an event level.
    const float delay = manager && !event ? okButtonDelay(manager->mission, manager->levelNo) : 3.0f;
    invoke("OkBtnActive", delay);
}

void TextTyper::MusicPlay()
{
    if (MusicBg) MusicBg->play();
}

void TextTyper::OkBtnActive()
{
    if (!TutorialScript::isTutorial && okbutton) okbutton->setActive(true);
}

// Closing the panel before the five seconds are up still starts the music.
void TextTyper::onDisable() { MusicPlay(); }

void TextTyper::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("MusicBg", MusicBg);
    r.field("okbutton", okbutton);
}

void TextTyper::registerMethods(eng::MethodTable<TextTyper>& m)
{
    m.add("StartTyping", &TextTyper::StartTyping);
    m.add("MusicPlay", &TextTyper::MusicPlay);
    m.add("OkBtnActive", &TextTyper::OkBtnActive);
}
