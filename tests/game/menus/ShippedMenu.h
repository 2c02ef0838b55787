/*
 * Loads the shipped scenes into the MenuWorld engine and reaches their widgets by hierarchy path
 * through UISystem. The constructor resets shared statics, then adds the content library and
 * registers the scene files, but loads nothing. A test therefore writes its preferences first and
 * calls enterMenu afterwards. Each tap runs the engine for a while, so the next check sees the
 * settled screen.
 */
#pragma once
// The shipped boot and menu scenes in a headless engine, driven through their
// widgets the way the player and the autoplay bot do.
#include "app/GameSetup.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "game/kit/KitTypes.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/mission/MissionTypes.h"
#include "game/weapons/WeaponTypes.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

#include <string>

inline void gameTypes(eng::TypeRegistry& types)
{
    registerAllTypes(types);
    registerKitTypes(types);
    registerWeaponTypes(types);
    registerMissionTypes(types);
}

struct ShippedMenu : MenuWorld {
    explicit ShippedMenu(AdMode adMode = AdMode::None) : MenuWorld(adMode, gameTypes)
    {
        // These three are static and outlive the engine, so values left by an earlier test in the
        // process would otherwise carry over.
        LevelSelectionScript::loadingStart = false;
        LevelSelectionScript::isHomeClick = 0;
        GunSelectionScript::UpgradeItemNmae.clear();
        engine->emplaceSystem<eng::ContentLibrary>(eng::ContentLibrary::defaultRoot());
        eng::registerSceneFiles(*engine, {"Boot", "MainMenu", "Gameplay"});
    }
    eng::GameObject* find(const std::string& path) { return eng::UISystem::findWidget(*engine, path); }
    bool shown(const std::string& path)
    {
        eng::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        // EXPECT_NE does not stop the test, so a missing widget is reported here and then reads as
        // hidden instead of being dereferenced.
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path)
    {
        eng::Text* t = eng::UISystem::findText(*engine, path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    void tap(const std::string& path, double settle = 1.0)
    {
        std::string error;
        EXPECT_TRUE(engine->system<eng::UISystem>()->tap(path, &error)) << path << ": " << error;
        seconds(settle);
    }
    // Straight into the menu, past the first-entry loading sequence and its fade.
    void enterMenu()
    {
        engine->scenes().load("MainMenu");
        frames(1);
        seconds(10.0);
    }
};

inline const std::string kScreens = "Canvas/Screens/";
