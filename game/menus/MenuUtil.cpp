/*
 * Stateless helpers that take a component to reach its engine's systems, or a reference that may
 * be empty. The show functions all end in show, whose test makes an empty reference harmless.
 */
#include "game/menus/MenuUtil.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"

eng::PrefStore& MenuUtil::prefs(const eng::Component& c)
{
    // Dereferenced without a test, so the engine must own a PrefsSystem; the ad service below may
    // be absent.
    return c.engine().system<eng::PrefsSystem>()->store();
}

AdService* MenuUtil::ads(const eng::Component& c)
{
    return c.engine().system<AdService>();
}

bool MenuUtil::rewardedVideoReady(const eng::Component& c)
{
    const AdService* a = ads(c);
    return a && a->IsRewardedVideoAvailable();
}

void MenuUtil::show(const eng::Ref<eng::GameObject>& object, bool on)
{
    if (object) object->setActive(on);
}

void MenuUtil::showAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on)
{
    for (const auto& o : objects) show(o, on);
}

void MenuUtil::showAt(const std::vector<eng::Ref<eng::GameObject>>& objects, int index, bool on)
{
    // The sign is tested before the cast to size_t. With three entries, -1 and 3 do nothing and 2
    // shows the last.
    if (index >= 0 && index < int(objects.size())) show(objects[size_t(index)], on);
}

bool MenuUtil::isActive(const eng::Ref<eng::GameObject>& object)
{
    // An object switched on under an inactive parent counts as closed.
    return object && object->activeInHierarchy();
}

void MenuUtil::setText(const eng::Ref<eng::Text>& label, const std::string& text)
{
    if (label) label->text = text;
}

void MenuUtil::playClick(const eng::Component& c, const eng::Ref<eng::AudioSource>& source)
{
    if (source && Keys::clickSound.get(prefs(c)) == 0) source->play();
}
