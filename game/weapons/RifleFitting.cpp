/*
 * Applies the stored upgrade grades to the gun models and to the selected rifle's WeaponBehavior.
 * Upgrades reads the grades from the preferences, hides the fitted parts, shows one part per
 * category on each model set, then writes flight, zoom, magazine and sound values to the rifle. It
 * leaves the scope grade and the rifle in the caller's Fields, and ZoomSensitivity relies on both
 * when the slider moves, so Upgrades has to run first.
 */
#include "game/weapons/RifleFitting.h"

#include "engine/math/MathUtil.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/RifleCatalogue.h"
#include "game/weapons/WeaponBehavior.h"

namespace {
// Zoomed field of view by scope grade: stronger scopes see further.
constexpr float kScopeFov[RifleFitting::kGradeCount] = {12.0f, 8.0f, 4.0f, 3.0f};

// A grade outside the list, or an empty slot, shows nothing, so a model set may carry fewer parts
// than there are grades.
void showEntry(const std::vector<eng::Ref<eng::GameObject>>& models, int grade)
{
    if (grade < 0 || grade >= int(models.size())) return;
    if (eng::GameObject* model = models[size_t(grade)].get()) model->setActive(true);
}
}

void GunModelsClass::reflect(eng::Reflector& r)
{
    r.field("Name", Name);
    r.field("Scopes", Scopes);
    r.field("Meg", Meg);
    r.field("suppressors", suppressors);
    r.field("Grip", Grip);
}

bool RifleFitting::scopeFieldOfView(int scopeGrade, float& fov)
{
    // On a grade outside the table fov keeps its old value, and Upgrades then leaves the rifle's
    // zoom settings alone.
    if (scopeGrade < 0 || scopeGrade >= kGradeCount) return false;
    fov = kScopeFov[scopeGrade];
    return true;
}

// Ties go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. Only the label is rounded;
// the preference and the rifle keep the full value.
std::string RifleFitting::sensitivityText(float value) { return eng::FormatFloat(eng::RoundHalfEvenTo(value, 2)); }

void RifleFitting::DisablesAllItems(std::vector<GunModelsClass>& GunModels)
{
    auto hide = [](std::vector<eng::Ref<eng::GameObject>>& models) {
        // Entries from kGradeCount on are left as they are, as are model sets from kGunModelCount
        // on.
        for (int i = 0; i < kGradeCount && i < int(models.size()); ++i)
            if (eng::GameObject* model = models[size_t(i)].get()) model->setActive(false);
    };
    for (int set = 0; set < kGunModelCount && set < int(GunModels.size()); ++set) {
        GunModelsClass& g = GunModels[size_t(set)];
        hide(g.Scopes);
        hide(g.suppressors);
        hide(g.Meg);
        hide(g.Grip);
    }
}

void RifleFitting::Upgrades(const Fields& f, eng::PrefStore& prefs)
{
    f.scopeNo = Keys::TotalScopesUnlock.get(prefs);
    const int muzzle = Keys::TotalSuppresrUnlock.get(prefs);
    const int magazine = Keys::TotalMegUnlock.get(prefs);
    const int grip = Keys::TotalGripesUnlock.get(prefs);

    // Hiding comes first, so a part from an earlier grade does not stay visible beside the new
    // one.
    DisablesAllItems(f.GunModels);
    for (int set = 0; set < kGunModelCount && set < int(f.GunModels.size()); ++set) {
        const GunModelsClass& g = f.GunModels[size_t(set)];
        showEntry(g.Scopes, f.scopeNo);
        showEntry(g.suppressors, muzzle);
        showEntry(g.Meg, magazine);
        showEntry(g.Grip, grip);
    }

    // Rifle n sits at weapon index n + 1.
    PlayerWeapons* inventory = f.playerWeapn.get();
    const int gun = Keys::GunSelected.get(prefs);
    f.ThisWeaponBehavior = inventory ? inventory->behaviourAt(gun + 1) : nullptr;
    WeaponBehavior* rifle = f.ThisWeaponBehavior.get();
    // Without an inventory or a weapon at that index the models are already fitted; only the
    // handling values are skipped.
    if (!rifle) return;
    rifle->megNo = magazine;

    // The cartridge comes with the magazine, the muzzle device changes its
    // velocity; only a realistic marksmanship flies it.
    rifle->ballistics = Ballistics::profile(RifleCatalogue::rifle(gun), magazine, muzzle);
    rifle->bulletFlight = Keys::Marksmanship.get(prefs) == Keys::kRealistic;

    float fov = 0.0f;
    if (scopeFieldOfView(f.scopeNo, fov)) {
        rifle->zoomFOV = fov;
        // A stronger scope also dials down to the weaker ones' magnifications.
        rifle->zoomSteps.assign(kScopeFov, kScopeFov + f.scopeNo + 1);
        // Starts at the scope's own strength, the last step: grade 2 gives steps 12, 8, 4 and
        // starts at 4.
        rifle->zoomStep = f.scopeNo;
        const float stored = Keys::ScopeZoomCamra(f.scopeNo).get(prefs);
        float value = stored;
        if (eng::Slider* slider = f.ZoomSen.get()) {
            slider->setValueWithoutNotify(stored);
            // Read back so that the label and the rifle follow what the slider actually holds.
            value = slider->value();
        }
        if (eng::Text* label = f.ZoomSliderValue.get()) label->text = sensitivityText(value);
        rifle->zoomSensitivity = value;
    }

    // Bigger magazines shorten the bolt pause; the 30-round magazine reloads
    // in place and keeps the authored pause.
    static constexpr int kMagazine[kGradeCount] = {5, 10, 20, 30};
    static constexpr float kPause[kGradeCount - 1] = {2.0f, 1.0f, 0.5f};
    if (magazine >= 0 && magazine < kGradeCount) {
        rifle->bulletsLeft = rifle->bulletsPerClip = rifle->bulletsToReload = kMagazine[magazine];
        // kPause has no entry for the last grade, hence the tighter bound. Grade 1 gives 10 rounds
        // and a 1 second pause.
        if (magazine < kGradeCount - 1 && inventory) inventory->reloadTime = kPause[magazine];
    }

    // Any other muzzle grade leaves fireSnd unchanged.
    if (muzzle == 1) rifle->fireSnd = rifle->fireSndAR;
    else if (muzzle == 2 || muzzle == 3) rifle->fireSnd = rifle->fireSndCompnsastr;
}

void RifleFitting::ZoomSensitivity(const Fields& f, eng::PrefStore& prefs)
{
    eng::Slider* slider = f.ZoomSen.get();
    if (!slider) return;
    const float v = slider->value();
    // Stored per scope grade, so each scope keeps its own sensitivity.
    Keys::ScopeZoomCamra(f.scopeNo).set(prefs, v);
    if (eng::Text* label = f.ZoomSliderValue.get()) label->text = sensitivityText(v);
    if (WeaponBehavior* rifle = f.ThisWeaponBehavior.get()) rifle->zoomSensitivity = v;
}
