// What a shot does when it lands: damage, the head-shot and body-shot reports,
// the enemy alerts, the teammate warning, the cast through water, impact
// effects per shot, and the muzzle flash and light.
#include "game/weapons/WeaponRig.h"

#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

// A rifle held up between shots (grade 3), drawn, ready and looking through the scope.
void ready(WeaponRig& rig)
{
    rig.fit(3);
    // A failed ASSERT leaves only this helper, not the test that called it: the zoom is skipped
    // and the caller carries on with a rifle that is not ready.
    ASSERT_TRUE(rig.drawRifle(1));
    rig.zoom(true);
}

int impactParticles(WeaponRig& rig)
{
    int n = 0;
    // Sums the particles alive at this moment over all emitters below WeaponEffects, so the result
    // depends on how many frames have run since the shot.
    for (auto* e : rig.engine.activeScene().findByName("WeaponEffects")->getComponentsInChildren<eng::ParticleEmitter>())
        n += int(e->particles().size());
    return n;
}

bool rendererEnabled(const eng::GameObject& go)
{
    // Fetched by type name and read through Behaviour, which carries the enabled flag. The result
    // is also false when the object has no MeshRenderer.
    auto* r = dynamic_cast<eng::Behaviour*>(go.getComponent("MeshRenderer"));
    return r && r->enabled();
}

struct ReportCase {
    const char* what;
    bool aimHead;
    float hitPoints;
    bool earlierKill;  // isDie already set by a kill before this shot
    int headShots;
    int bodyShots;
};

class Reports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Reports, HeadShotIsReportedOnlyWithAFreshKill)
{
    const ReportCase c = GetParam();
    WeaponRig rig;
    ready(rig);
    eng::GameObject& enemy = rig.target("Enemy", {0, 0, 25}, c.hitPoints);
    rig.frames(1);
    rig.aimAt(c.aimHead ? WeaponRig::headOf(enemy) : WeaponRig::chestOf(enemy));
    // isDie is static and shared by the whole game, so it is set last, just before the shot that
    // reads it. The rig's headShotcall() clears it again, as the mission does.
    KitGameplay::isDie = c.earlierKill;
    rig.shoot();
    EXPECT_EQ(rig.gameplay->headShots, c.headShots) << c.what;
    EXPECT_EQ(rig.gameplay->bodyShots, c.bodyShots) << c.what;
    EXPECT_LT(WeaponRig::health(enemy), c.hitPoints) << c.what;
}

// What counts is the isDie flag, not whether this bullet killed. A head shot on 5000 hit points
// with the flag clear is reported as a body shot (0, 1); the same shot with the flag already set
// is reported as a head shot (1, 0).
INSTANTIATE_TEST_SUITE_P(Hits, Reports,
                         ::testing::Values(ReportCase{"killing head shot", true, 100.0f, false, 1, 0},
                                           ReportCase{"head shot that does not kill", true, 5000.0f, false, 0, 1},
                                           ReportCase{"body shot", false, 5000.0f, false, 0, 1},
                                           ReportCase{"head shot after an earlier kill", true, 5000.0f, true, 1, 0}));

struct AlertCase {
    int mission;
    bool eventLevel;
    int missionAlerts;
    int eventAlerts;
};

class Alerts : public ::testing::TestWithParam<AlertCase> {};

TEST_P(Alerts, FleshHitsAlertTheEnemiesExceptOnTacticalLevels)
{
    const AlertCase c = GetParam();
    WeaponRig rig(c.mission);
    rig.manager->eventLevel = c.eventLevel;
    ready(rig);
    eng::GameObject& enemy = rig.target("Sniper", {0, 0, 25}, 5000.0f);
    rig.frames(1);
    rig.aimAt(WeaponRig::chestOf(enemy));
    rig.shoot();
    EXPECT_EQ(rig.manager->missionAlerts, c.missionAlerts);
    EXPECT_EQ(rig.manager->eventAlerts, c.eventAlerts);
}

// At most one kind of alert is raised per hit. Mission 4 raises none, and on an event level
// mission 1 raises the event alert in place of the mission alert.
INSTANTIATE_TEST_SUITE_P(Levels, Alerts,
                         ::testing::Values(AlertCase{1, false, 1, 0}, AlertCase{3, false, 1, 0},
                                           AlertCase{4, false, 0, 0}, AlertCase{1, true, 0, 1}));

// Where the character sits in the scene must not change what a hit does: a
// body part passes its scaled damage on once, and the health at the top of
// the hierarchy takes the hit of a collider with no receiver of its own.
enum class Victim { SoldierAtTop, SoldierInAGroup, ColliderOnTheRoot, PlainColliderUnderTheRoot };

struct DamageCase {
    const char* what;
    Victim victim;
    // Read only for the two soldier victims; the dummies are aimed at by their box centre.
    bool head;
    float multiplier;
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, EachHitReachesTheCharacterOnceAtItsPartsMultiplier)
{
    const DamageCase c = GetParam();
    WeaponRig rig;
    ready(rig);
    eng::Scene& scene = rig.engine.activeScene();
    CharacterDamage* health = nullptr;
    eng::Vec3 aim{0, 1.3f, 25};
    if (c.victim == Victim::SoldierAtTop || c.victim == Victim::SoldierInAGroup) {
        eng::GameObject& enemy = rig.target("Enemy", {0, 0, 25}, 5000.0f);
        // With a parent above it the soldier is no longer the topmost object, so code that looked
        // for CharacterDamage only on the scene root would find the empty Squad. The aim point is
        // taken after this step, from where the soldier then stands.
        if (c.victim == Victim::SoldierInAGroup) enemy.transform().setParent(&scene.createObject("Squad").transform());
        health = enemy.getComponent<CharacterDamage>();
        aim = c.head ? WeaponRig::headOf(enemy) : WeaponRig::chestOf(enemy);
    } else {
        const eng::Vec3 size{0.6f, 2, 0.6f};
        eng::GameObject& root = c.victim == Victim::ColliderOnTheRoot ? rig.box("Dummy", aim, size, 13)
                                                                        : scene.createObject("Dummy");
        if (c.victim == Victim::PlainColliderUnderTheRoot) {
            // The plate is given no position of its own, so moving the root here is what puts the
            // collider on the aim point. The plate has neither health nor a damage receiver, so
            // the hit has to find its way up to the root.
            root.transform().setPosition(aim);
            eng::GameObject& plate = scene.createObject("Plate", &root.transform());
            plate.setLayer(13);
            plate.addComponent<eng::BoxCollider>().setSize(size);
        }
        health = &root.addComponent<CharacterDamage>();
        health->hitPoints = 5000.0f;
        root.addComponent<AI>();
    }
    rig.frames(1);
    rig.aimAt(aim);
    rig.shoot();
    // Exact equality catches a hit counted twice: a head hit must cost 4 times the damage, and one
    // that also reached the health directly would cost 5 times.
    EXPECT_FLOAT_EQ(health->hitPoints, 5000.0f - float(rig.rifle(1).damage) * c.multiplier) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Hierarchy, Damage,
    ::testing::Values(DamageCase{"head of a soldier at the scene's top", Victim::SoldierAtTop, true, 4.0f},
                      DamageCase{"chest of a soldier at the scene's top", Victim::SoldierAtTop, false, 1.0f},
                      DamageCase{"head of a soldier in a group", Victim::SoldierInAGroup, true, 4.0f},
                      DamageCase{"chest of a soldier in a group", Victim::SoldierInAGroup, false, 1.0f},
                      DamageCase{"collider on the character's own root", Victim::ColliderOnTheRoot, false, 1.0f},
                      DamageCase{"plain collider under the root", Victim::PlainColliderUnderTheRoot, false, 1.0f}));

// Through the scope the shot leaves along the reticle, the view's centre,
// while the rifle model under it drifts with its idle sway.
TEST(WeaponHitTest, ScopedShotLeavesAlongTheReticleWhileTheRifleSways)
{
    WeaponRig rig;
    // The rig's constructor switches the sway off to keep the aim steady; this test needs the
    // drift back.
    rig.rig.weaponHolder->transform().parent()->gameObject().getComponent<GunSway>()->setEnabled(true);
    ready(rig);
    WeaponBehavior& rifle = rig.rifle(1);
    rifle.shotSpread = 0.0f;
    const eng::Transform& cam = rig.rig.camera->transform();
    auto offReticle = [&](const eng::Vec3& d) {
        // Rounding can push the dot product of two unit vectors just above 1, where acos gives
        // NaN, hence the min.
        return eng::kRad2Deg * std::acos(std::min(1.0f, glm::dot(glm::normalize(d), cam.forward())));
    };
    // Let the idle drift carry the rifle off the view's axis.
    ASSERT_TRUE(rig.runUntil([&] { return offReticle(rifle.transform().forward()) > 0.05f; }, 5.0));
    // A copy, because cam is a live reference and the view may turn during the firing frame. The
    // shot is compared with the view as it was before the trigger.
    const eng::Quat view = cam.rotation();
    rig.controls().fireHold = true;
    rig.frames(1);
    rig.controls().fireHold = false;
    // Grade 3 holds 30 rounds, so 29 shows that exactly one shot was fired and that direction
    // belongs to it.
    ASSERT_EQ(rifle.bulletsLeft, 29);
    const float off = eng::kRad2Deg * std::acos(std::min(1.0f, glm::dot(glm::normalize(rifle.direction), view * eng::Axes::Forward)));
    // The rifle was more than 0.05 degrees off the reticle, fifty times this limit, so a shot
    // along the model would not pass.
    EXPECT_LT(off, 0.001f);
}

TEST(WeaponHitTest, ShotThroughWaterDamagesButReportsNothing)
{
    WeaponRig rig;
    ready(rig);
    const WeaponBehavior& rifle = rig.rifle(1);
    // The two masks differ over the water's layer 18: bulletMask includes it, so the first cast
    // stops at the surface, and liquidMask leaves it out, so the second goes on to the body on
    // layer 13.
    EXPECT_FALSE(rifle.liquidMask.contains(18));
    EXPECT_TRUE(rifle.liquidMask.contains(13));
    EXPECT_TRUE(rifle.bulletMask.contains(18));

    eng::GameObject& enemy = rig.target("Enemy", {0, 0, 25}, 5000.0f);
    rig.box("Water", {0, 1.3f, 12}, {6, 6, 0.5f}, 18, "Water");
    rig.frames(1);
    rig.aimAt(WeaponRig::chestOf(enemy));
    rig.shoot();
    EXPECT_LT(WeaponRig::health(enemy), 5000.0f) << "the second cast reaches the body";
    // Both counters only ever go up, so a sum of zero means that neither report was made.
    EXPECT_EQ(rig.gameplay->bodyShots + rig.gameplay->headShots, 0);
    EXPECT_EQ(rig.manager->missionAlerts, 0);
}

TEST(WeaponHitTest, HittingATeammateWarnsAndDoesNoDamage)
{
    WeaponRig rig;
    ready(rig);
    // Built like the ColliderOnTheRoot dummy, which does take damage; the "Player" tag is what
    // marks this one as a teammate.
    eng::GameObject& mate = rig.box("Teammate", {0, 1.3f, 20}, {0.6f, 2, 0.6f}, 13, "Player");
    auto& health = mate.addComponent<CharacterDamage>();
    health.hitPoints = 100.0f;
    mate.addComponent<AI>();
    rig.frames(1);
    rig.aimAt({0, 1.3f, 20});
    rig.shoot();
    EXPECT_FLOAT_EQ(health.hitPoints, 100.0f);
    // The rig creates the label's panel inactive, so finding it active shows that the hit opened
    // it.
    EXPECT_TRUE(rig.warningLabel->gameObject().activeSelf());
    EXPECT_EQ(rig.warningLabel->text, "Don't Kill Your Teammate");
}

TEST(WeaponHitTest, OnlyTheFirstFleshPelletShowsAnImpactButEveryPelletHurts)
{
    WeaponRig rig;
    ready(rig);
    WeaponBehavior& gun = rig.rifle(1);
    gun.projectileCount = 5;
    // Without spread all five pellets follow one line and strike the same body part, which makes
    // the damage sum below exact.
    gun.shotSpread = 0.0f;
    eng::GameObject& enemy = rig.target("Enemy", {0, 0, 15}, 5000.0f);
    rig.frames(1);
    rig.aimAt(WeaponRig::chestOf(enemy));

    // Fired by hand because shoot() runs a second frame after releasing the button; the checks
    // want the state right after the firing frame.
    rig.controls().fireHold = true;
    rig.frames(1);
    rig.controls().fireHold = false;
    EXPECT_EQ(gun.hitCount, 5);
    EXPECT_EQ(impactParticles(rig), 12) << "one flesh impact";
    // The torso passes each pellet on once, at its multiplier of 1.
    EXPECT_FLOAT_EQ(WeaponRig::health(enemy), 5000.0f - 5.0f * float(gun.damage));
    // Reports are made per pellet, not per shot, unlike the impact effect.
    EXPECT_EQ(rig.gameplay->bodyShots, 5);
}

TEST(WeaponHitTest, MuzzleFlashAndLightFadeAfterTheShot)
{
    WeaponRig rig;
    ready(rig);
    WeaponBehavior& rifle = rig.rifle(1);
    eng::Light& light = *rifle.muzzleLightObj->getComponent<eng::Light>();
    const eng::GameObject& flash = rifle.muzzleFlash->gameObject();
    EXPECT_FALSE(rendererEnabled(flash));
    EXPECT_FALSE(light.enabled());

    rig.controls().fireHold = true;
    rig.frames(1);
    rig.controls().fireHold = false;
    EXPECT_TRUE(rendererEnabled(flash));
    EXPECT_GE(rifle.muzzleFlashColor.a, 0.4f);
    EXPECT_LE(rifle.muzzleFlashColor.a, 0.5f);
    EXPECT_TRUE(light.enabled());
    EXPECT_FLOAT_EQ(light.intensity, 8.0f);

    // Semi-automatic: 3.5 alpha a second, gone within 0.15 s; the light holds 0.1 s, then 0.08 s.
    rig.seconds(0.09);
    EXPECT_TRUE(light.enabled());
    // About 0.19 s after the shot both are over: the light needs 0.1 + 0.08 = 0.18 s, and an alpha
    // of at most 0.5 falling by 3.5 a second is gone after 0.5 / 3.5 = 0.14 s.
    rig.seconds(0.1);
    EXPECT_FALSE(rendererEnabled(flash));
    EXPECT_FALSE(light.enabled());
}

TEST(WeaponHitTest, SlowMotionPlaysTheShotAtOnceAndKeepsTheRateOnTheGameClock)
{
    WeaponRig rig;
    WeaponBehavior& gun = rig.weapon(WeaponModels::kBackupPistol);
    // The pistol becomes an automatic weapon without a magazine, so each shot comes straight off
    // ammo and the count in burst() is not broken by reloads. The 500 rounds outlast both bursts.
    gun.doReload = false;
    gun.nonReloadWeapon = true;
    gun.semiAuto = false;
    gun.fireRate = 0.2f;
    gun.ammo = gun.maxAmmo = 500;
    rig.inventory().StartSelectWeapon(WeaponModels::kBackupPistol);
    ASSERT_TRUE(rig.runUntil([&] { return rig.current() == &gun && !rig.inventory().switching; }));
    rig.seconds(1.0);

    auto burst = [&](float timeScale) {
        rig.engine.time().setTimeScale(timeScale);
        const int before = gun.ammo;
        const bool source = gun.curAutofireAsource;
        rig.controls().fireHold = true;
        rig.seconds(2.0);  // real seconds
        rig.controls().fireHold = false;
        rig.frames(1);
        const int shots = before - gun.ammo;
        // Scheduled shots alternate the two sources; slow-motion shots do not.
        if (timeScale != 1.0f) {
            EXPECT_EQ(gun.curAutofireAsource, source);
        }
        rig.engine.time().setTimeScale(1.0f);
        // More than two fire intervals at normal speed, so the next burst does not start inside
        // the cooldown of this one.
        rig.seconds(0.5);
        return shots;
    };
    // Two real seconds at full speed are 2 s of game time, and 2 / 0.2 = 10 shots. At half speed
    // the game clock advances 1 s, giving 5. The tolerance of one covers a shot falling on either
    // edge of the burst.
    EXPECT_NEAR(burst(1.0f), 10, 1);
    EXPECT_NEAR(burst(0.5f), 5, 1);
}

} // namespace
