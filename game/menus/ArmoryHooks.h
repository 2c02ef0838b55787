#pragma once
// What the menu screens need from the gun screen above them (game/menus/
// armory), as two small component bases its classes derive from:
//
//   GunSelectionScript : public MenuGunScreen       (game/menus/armory)
//   MobilemaxCamera    : public MenuShowroomCamera  (game/menus/armory)
//
// The menus find them as the first component of the base type (or through
// their authored references) and call the hooks below. The statics live in
// the base so there is one copy; GunSelectionScript shows them to scripts
// under its own name.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

// The gun selection screen as the level selection, the main menu and the shop
// use it.
class MenuGunScreen : public eng::Behaviour {
    TM_COMPONENT(MenuGunScreen, eng::Behaviour)
public:
    // Set by the shop before it asks for the demo of a sold attachment.
    static inline std::string UpgradeItemNmae;  // "Scope", "Supp", "Meg", "Grip", "Return"
    static inline int upgradeItemNo = 0;

    virtual void HideAllGuns(int n) = 0;  // show rifle n on the display
    virtual void SkinsLoader() = 0;       // the stored skins onto the display rifles
    virtual void Upgrades() = 0;          // the mounted attachments onto the display rifles
    virtual void UpgradeDemo() = 0;       // the camera demo of UpgradeItemNmae
};

// The gun screen's orbit camera, switched on when the weapon shop opens.
class MenuShowroomCamera : public eng::Behaviour {
    TM_COMPONENT(MenuShowroomCamera, eng::Behaviour)
protected:
    MenuShowroomCamera() = default;  // only as the base of the real camera
};
