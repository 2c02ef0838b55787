/*
 * awake() finds the label and icon and keeps the authored text, then refresh() compares the ad
 * service's answer with the state last shown and touches the widgets only when it differs.
 */
#include "game/menus/RewardedVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUtil.h"

void RewardedVideoButton::awake()
{
    if (!caption) caption = gameObject().getComponentInChildren<eng::Text>(true);
    if (!icon)
        if (eng::Transform* t = transform().find("Icon")) icon = &t->gameObject();
    // Must be read before the first refresh(), which may overwrite the label; otherwise the
    // no-video text would be kept as the offer.
    if (caption) offer_ = caption->text;
}

void RewardedVideoButton::onEnable()
{
    // Right from the first frame the button is shown.
    shown_ = -1;
    refresh();
}

void RewardedVideoButton::refresh()
{
    const int ready = MenuUtil::rewardedVideoReady(*this) ? 1 : 0;
    // The reset value -1 equals neither answer, so the first check after enabling gets through.
    if (ready == shown_) return;
    shown_ = ready;
    if (auto* button = gameObject().getComponent<eng::Button>()) button->setInteractable(ready == 1);
    if (caption) caption->text = ready ? offer_ : noVideoText;
    if (icon) icon->setActive(ready == 1);
}

void RewardedVideoButton::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("caption", caption);
    r.field("icon", icon);
    r.field("noVideoText", noVideoText);
}
