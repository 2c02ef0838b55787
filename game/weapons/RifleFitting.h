#pragma once
// Fits the rifle the player chose in the menu with the attachments bought in
// the shop: shows the mounted attachment models on every rifle model, writes
// their effects into the chosen rifle's WeaponBehavior and the inventory's
// bolt pause, and runs the zoom-sensitivity slider of the pause panel.
//
// SceneManagetScript owns and reflects the fields under their established
// names and calls in with a Fields view of them:
//
//   RifleFitting::Fields SceneManagetScript::fitting()
//   { return {playerWeapn, GunModels, ZoomSen, ZoomSliderValue, scopeNo, ThisWeaponBehavior}; }
//   void SceneManagetScript::Upgrades() { RifleFitting::Upgrades(fitting(), prefs); }
//   void SceneManagetScript::ZoomSensitivity() { RifleFitting::ZoomSensitivity(fitting(), prefs); }
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class PlayerWeapons;
class WeaponBehavior;

namespace eng {
class PrefStore;
class Slider;
class Text;
}

// The attachment models of one rifle model; entry n is grade n, entry 0 the
// base fitting (bare muzzle, base magazine, base grip, base scope).
struct GunModelsClass {
    std::string Name = "Sniper";
    std::vector<eng::Ref<eng::GameObject>> Scopes;
    std::vector<eng::Ref<eng::GameObject>> Meg;
    std::vector<eng::Ref<eng::GameObject>> suppressors;
    std::vector<eng::Ref<eng::GameObject>> Grip;

    void reflect(eng::Reflector& r);
};

class RifleFitting {
public:
    static constexpr int kGunModelCount = 6;
    static constexpr int kGradeCount = 4;

    // SceneManagetScript's fields used here (references to them).
    struct Fields {
        eng::Ref<PlayerWeapons>& playerWeapn;
        std::vector<GunModelsClass>& GunModels;
        eng::Ref<eng::Slider>& ZoomSen;
        eng::Ref<eng::Text>& ZoomSliderValue;
        int& scopeNo;  // KitSceneManager::scopeNo
        eng::Ref<WeaponBehavior>& ThisWeaponBehavior;
    };

    // Reads the four mounted grades and fits the chosen rifle ("GunSelected").
    static void Upgrades(const Fields& f, eng::PrefStore& prefs);
    // Hides every attachment model of every set.
    static void DisablesAllItems(std::vector<GunModelsClass>& GunModels);
    // The slider's change callback: stores the value for the installed scope.
    static void ZoomSensitivity(const Fields& f, eng::PrefStore& prefs);

    // Zoomed field of view by scope grade 0 to 3; false for other grades.
    static bool scopeFieldOfView(int scopeGrade, float& fov);
    // The slider label: the value rounded half-to-even to two decimals.
    static std::string sensitivityText(float value);
};
