// The weapon holder the content generator writes into the mission scene.
#include "game/weapons/WeaponRig.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshFilter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using weapontest::WeaponRig;

// Runs the holder as built, with no fitting or drawing, so it pins the starting state that the
// other weapon tests build on.
TEST(WeaponModelsTest, HolderBuildsAndRunsWithoutErrors)
{
    eng::LogCapture log;
    // Taken before the rig exists, so errors logged while the holder is assembled and during the
    // constructor's own 2.5 s count too.
    const int before = eng::loggedErrorCount();
    WeaponRig rig;
    rig.seconds(1.0);
    EXPECT_EQ(eng::loggedErrorCount(), before) << log.text();

    PlayerWeapons& inv = rig.inventory();
    // ASSERT rather than EXPECT, because the loops below index slots 0 to 8 directly.
    ASSERT_EQ(inv.weaponOrder.size(), 9u);
    EXPECT_TRUE(rig.weapon(WeaponModels::kEmptyHands).unarmed);
    EXPECT_FALSE(rig.weapon(WeaponModels::kBackupPistol).droppable);
    EXPECT_EQ(inv.grenadeOrder.size(), 1u);
    EXPECT_EQ(inv.grenadeWeapon, WeaponModels::kGrenade);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rig.weapon(i).weaponNumber, i);
    // Only the drawn weapon (empty hands at the start) is active.
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(inv.weaponOrder[size_t(i)]->activeSelf()) << i;
    EXPECT_EQ(inv.currentWeapon, 0);
}

// Walks the rifles by their catalogue number, which starts at 1, and compares each built weapon
// with its spec.
TEST(WeaponModelsTest, RiflesFollowTheCatalogueAndCarryFourGradesOfEachAttachment)
{
    WeaponRig rig;
    std::set<std::string> sounds;
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        const RifleSpec& spec = RifleCatalogue::rifle(n);
        WeaponBehavior& w = rig.rifle(n);
        EXPECT_EQ(w.damage, spec.damage);
        EXPECT_FLOAT_EQ(w.fireRate, spec.fireRate);
        EXPECT_EQ(w.fireSnd.path, spec.fireSound());
        sounds.insert(w.fireSnd.path);
        ASSERT_NE(w.weaponDropObj.get(), nullptr);

        // GunModels counts from 0, so rifle 1 is entry 0.
        const GunModelsClass& g = rig.holder.GunModels[size_t(n - 1)];
        EXPECT_EQ(g.Name, spec.name);
        for (const auto* list : {&g.Scopes, &g.Meg, &g.suppressors, &g.Grip}) {
            ASSERT_EQ(list->size(), 4u);
            std::set<std::string> meshes;
            for (int grade = 0; grade < 4; ++grade) {
                eng::GameObject& a = *(*list)[size_t(grade)];
                // No grades are fitted here, so this is the state the builder leaves: grade 0
                // shown, 1 to 3 hidden. activeSelf ignores the parents, so it holds for undrawn
                // rifles too.
                EXPECT_EQ(a.activeSelf(), grade == 0);
                meshes.insert(a.getComponent<eng::MeshFilter>()->mesh.path);
            }
            // The set drops duplicates: two grades sharing one mesh path would give 3.
            EXPECT_EQ(meshes.size(), 4u) << "every grade has its own model";
        }
    }
    // Six different paths, so no two rifles share a fire sound.
    EXPECT_EQ(sounds.size(), 6u);
    const std::set<std::string> names = {"AW-50", "L96-AWP", "BARRETT", "XM-109", "M1-GARAND"};
    int found = 0;
    for (const RifleSpec& r : RifleCatalogue::rifles()) found += names.count(r.name) ? 1 : 0;
    EXPECT_EQ(found, 5);
}

} // namespace
