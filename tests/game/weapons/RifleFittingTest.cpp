// Fitting the chosen rifle from the stored upgrade grades: which attachment
// models show, the magazine and bolt pause, the scope's field of view and
// sensitivity, the fire sound, and the pause panel's sensitivity slider.
#include "game/weapons/WeaponRig.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using weapontest::WeaponRig;

// The pause panel's slider and its value label.
void addSlider(WeaponRig& rig)
{
    // Call this before rig.fit() or RifleFitting::Upgrades(): fields() hands over zoomSlider and
    // zoomLabel as they are at that moment. Tests that skip this helper run the fitting with both
    // references unset.
    eng::GameObject& s = rig.engine.activeScene().createObject("ZoomSen");
    s.addComponent<eng::RectTransform>();
    rig.zoomSlider = &s.addComponent<eng::Slider>();
    rig.zoomLabel = &rig.engine.activeScene().createObject("ZoomSliderValue").addComponent<eng::Text>();
}

TEST(RifleFittingTest, FreshInstallFitsTheBaseRifle)
{
    WeaponRig rig;
    addSlider(rig);
    // Called directly because rig.fit() would first write the grade keys and GunSelected. With
    // nothing stored, the expectations below pin what missing keys mean: grade 0 throughout and
    // rifle 1.
    RifleFitting::Upgrades(rig.fields(), rig.store());
    WeaponBehavior& rifle = rig.rifle(1);
    EXPECT_EQ(rig.fitted.get(), &rifle);
    EXPECT_EQ(rifle.megNo, 0);
    EXPECT_EQ(rifle.bulletsLeft, 5);
    EXPECT_EQ(rifle.bulletsPerClip, 5);
    EXPECT_EQ(rifle.bulletsToReload, 5);
    // The bolt pause is the inventory's reloadTime, not the rifle's own field of the same name,
    // which times a magazine reload.
    EXPECT_FLOAT_EQ(rig.inventory().reloadTime, 2.0f);
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 12.0f);
    EXPECT_FLOAT_EQ(rifle.zoomSensitivity, 0.3f);
    EXPECT_FLOAT_EQ(rig.zoomSlider->value(), 0.3f);
    EXPECT_EQ(rig.zoomLabel->text, "0.3");
    EXPECT_EQ(rig.manager->scopeNo, 0);
    EXPECT_EQ(rifle.fireSnd.path, RifleCatalogue::rifle(1).fireSound());
    // Every set follows the grades, not just one rifle's: each of its four lists must show the
    // model at index 0 and hide those at 1 to 3.
    for (const GunModelsClass& set : rig.holder.GunModels)
        for (const auto* list : {&set.Scopes, &set.Meg, &set.suppressors, &set.Grip})
            for (int grade = 0; grade < 4; ++grade) EXPECT_EQ((*list)[size_t(grade)]->activeSelf(), grade == 0);
}

struct ScopeCase {
    int grade;
    float fov;
    float sensitivity;
};

class ScopeTable : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(ScopeTable, ScopeGradeSetsFieldOfViewAndDefaultSensitivity)
{
    const ScopeCase c = GetParam();
    WeaponRig rig;
    addSlider(rig);
    rig.fit(0, c.grade);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomFOV, c.fov);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomSensitivity, c.sensitivity);
    EXPECT_FLOAT_EQ(rig.zoomSlider->value(), c.sensitivity);
    for (const GunModelsClass& set : rig.holder.GunModels)
        for (int g = 0; g < 4; ++g) EXPECT_EQ(set.Scopes[size_t(g)]->activeSelf(), g == c.grade);
}

INSTANTIATE_TEST_SUITE_P(Grades, ScopeTable,
                         ::testing::Values(ScopeCase{0, 12.0f, 0.3f}, ScopeCase{1, 8.0f, 0.09f},
                                           ScopeCase{2, 4.0f, 0.06f}, ScopeCase{3, 3.0f, 0.03f}));

TEST(RifleFittingTest, StoredSensitivityWinsAndIsShownRoundedHalfToEven)
{
    WeaponRig rig;
    addSlider(rig);
    // The key is per scope grade and must be stored before fit() reads it. 0.125 is exact in
    // binary, so rounding to two decimals meets a true tie: half to even gives 0.12, half up would
    // give 0.13. Without a stored value grade 2 would use 0.06.
    Keys::ScopeZoomCamra(2).set(rig.store(), 0.125f);
    rig.fit(0, 2);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomSensitivity, 0.125f);
    EXPECT_EQ(rig.zoomLabel->text, "0.12");
}

TEST(RifleFittingTest, ScopeGradeOutsideTheTableFitsTheNearestScope)
{
    WeaponRig rig;
    addSlider(rig);
    rig.fit(0, 4);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomFOV, 3.0f);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomSensitivity, 0.03f);
    EXPECT_EQ(rig.manager->scopeNo, 3);
    // A second fit on the same rig must replace what the first left: -2 is raised to 0, so the
    // field of view goes from 3 back to 12 and scopeNo from 3 to 0.
    rig.fit(0, -2);
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomFOV, 12.0f);
    EXPECT_EQ(rig.manager->scopeNo, 0);
}

struct MagazineCase {
    int grade;
    int bullets;
    float pause;  // negative: the authored pause stays
};

class MagazineTable : public ::testing::TestWithParam<MagazineCase> {};

TEST_P(MagazineTable, MagazineGradeSetsCapacityAndBoltPause)
{
    const MagazineCase c = GetParam();
    WeaponRig rig;
    // No row has a pause of 7 or a capacity of 3, so a matching result must come from the fitting.
    // For grade 3 the capacity becomes 30, while the pause of -1 means that this 7 must survive.
    rig.inventory().reloadTime = 7.0f;
    rig.rifle(1).bulletsPerClip = rig.rifle(1).bulletsToReload = rig.rifle(1).bulletsLeft = 3;
    rig.fit(c.grade);
    EXPECT_EQ(rig.rifle(1).megNo, std::min(c.grade, 3));  // beyond the table: the top grade
    EXPECT_EQ(rig.rifle(1).bulletsPerClip, c.bullets);
    EXPECT_EQ(rig.rifle(1).bulletsToReload, c.bullets);
    EXPECT_EQ(rig.rifle(1).bulletsLeft, c.bullets);
    EXPECT_FLOAT_EQ(rig.inventory().reloadTime, c.pause < 0.0f ? 7.0f : c.pause);
}

INSTANTIATE_TEST_SUITE_P(Grades, MagazineTable,
                         ::testing::Values(MagazineCase{0, 5, 2.0f}, MagazineCase{1, 10, 1.0f},
                                           MagazineCase{2, 20, 0.5f}, MagazineCase{3, 30, -1.0f},
                                           MagazineCase{4, 30, -1.0f}));

TEST(RifleFittingTest, MuzzleDeviceChoosesTheShotSound)
{
    const struct {
        int grade;
        std::string sound;
    } cases[] = {{0, RifleCatalogue::rifle(4).fireSound()},
                 {1, RifleCatalogue::rifle(4).suppressedSound()},
                 {2, RifleCatalogue::rifle(4).compensatorSound()},
                 {3, RifleCatalogue::rifle(4).compensatorSound()}};
    for (const auto& c : cases) {
        WeaponRig rig;
        rig.fit(0, 0, c.grade, 0, /*gun*/ 4);
        EXPECT_EQ(rig.fitted.get(), &rig.rifle(4));
        EXPECT_EQ(rig.rifle(4).fireSnd.path, c.sound) << c.grade;
        // The sound changes on the chosen rifle alone, while the muzzle model is switched in every
        // GunModels set, as the loop below checks.
        EXPECT_EQ(rig.rifle(1).fireSnd.path, RifleCatalogue::rifle(1).fireSound()) << "only the chosen rifle";
        for (const GunModelsClass& set : rig.holder.GunModels) EXPECT_TRUE(set.suppressors[size_t(c.grade)]->activeSelf());
    }
}

TEST(RifleFittingTest, SliderStoresTheSensitivityOfTheInstalledScopeOnly)
{
    WeaponRig rig;
    addSlider(rig);
    rig.fit(0, 2);
    rig.zoomSlider->setValue(0.456f);
    RifleFitting::ZoomSensitivity(rig.fields(), rig.store());
    EXPECT_FLOAT_EQ(Keys::ScopeZoomCamra(2).get(rig.store()), 0.456f);
    // HasKey tells a key that was never written from one that happens to hold its scope's default.
    for (int other : {0, 1, 3}) EXPECT_FALSE(rig.store().HasKey(Keys::ScopeZoomCamra(other).name)) << other;
    // Only the label is rounded; the store and the rifle keep the full 0.456.
    EXPECT_EQ(rig.zoomLabel->text, "0.46");
    EXPECT_FLOAT_EQ(rig.rifle(1).zoomSensitivity, 0.456f);
}

} // namespace
