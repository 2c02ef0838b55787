/*
 * Pauses both menu tracks when its object is enabled and starts one of them when it is disabled.
 * The choice is made at closing time, from the screens active then.
 */
#include "game/menus/OnEnableMusicScript.h"

#include "game/menus/MenuUtil.h"

void OnEnableMusicScript::onEnable()
{
    if (MusicBg) MusicBg->pause();
    if (MusicSelection) MusicSelection->pause();
}

void OnEnableMusicScript::onDisable()
{
    // One open screen is enough, and a missing reference counts as closed.
    const bool selection = MenuUtil::isActive(SelectionDia) || MenuUtil::isActive(EvntDia) ||
                           MenuUtil::isActive(EvntBack) || MenuUtil::isActive(MissionBack);
    const eng::Ref<eng::AudioSource>& track = selection ? MusicSelection : MusicBg;
    if (track) track->play();
}

void OnEnableMusicScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("SelectionDia", SelectionDia);
    r.field("EvntDia", EvntDia);
    r.field("EvntBack", EvntBack);
    r.field("MissionBack", MissionBack);
    r.field("MusicBg", MusicBg);
    r.field("MusicSelection", MusicSelection);
}
