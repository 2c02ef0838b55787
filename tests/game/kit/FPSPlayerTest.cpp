/*
 * Checks how the player's zoom, death, bullet time and healing work on the camera, weapon, clock,
 * HUD and mission around it. The tests create a player and add a rifle or a mission where they
 * need one. They then act through InputControl or call FPSPlayer directly, and let the engine run
 * where the effect takes time. Tests with a mission add it before the player.
 */
#include "KitFixture.h"

#include "game/controls/InputControl.h"
#include "game/kit/HealthText.h"
#include "game/kit/SmoothMouseLook.h"

using namespace kittest;

namespace {

class FPSPlayerTest : public KitFixture {
protected:
    // This fixture has no constructor that builds the player, so these accessors, which do not
    // check for null, may be used only after player().
    FPSPlayer& fps() { return *rig.player->getComponent<FPSPlayer>(); }
    InputControl& controls() { return *rig.player->getComponent<InputControl>(); }
    SmoothMouseLook& look() { return *rig.camera->getComponent<SmoothMouseLook>(); }
};

TEST_F(FPSPlayerTest, ZoomNarrowsTheViewToTheWeaponsFieldOfViewAndShowsTheScope)
{
    player({0, 0, 0});
    TestWeapon& w = rifle();
    w.zoomFOV = 8.0f;
    w.zoomSensitivity = 0.05f;
    run(0.1);
    ASSERT_FLOAT_EQ(rig.mainCamera->fieldOfView, 60.0f);
    // Remembered because the zoom replaces the sensitivity with the weapon's 0.05 and must restore
    // this value afterwards.
    const float normalSensitivity = look().sensitivity;

    controls().zoomButtonClicked(true);
    run(0.05);
    EXPECT_TRUE(fps().zoomed);
    EXPECT_TRUE(rig.scope->activeSelf());
    // Scope and zoom camera take turns: the camera is off while the scope shows and comes back
    // with the normal view.
    EXPECT_FALSE(rig.zoomCamera->enabled());
    EXPECT_FLOAT_EQ(look().sensitivity, 0.05f);
    EXPECT_GT(rig.mainCamera->fieldOfView, 8.5f);  // narrowing, not a jump
    run(1.0);
    EXPECT_NEAR(rig.mainCamera->fieldOfView, 8.0f, 0.2f);

    controls().zoomButtonClicked(false);
    run(1.0);
    EXPECT_FALSE(fps().zoomed);
    EXPECT_FALSE(rig.scope->activeSelf());
    EXPECT_TRUE(rig.zoomCamera->enabled());
    EXPECT_FLOAT_EQ(look().sensitivity, normalSensitivity);
    EXPECT_NEAR(rig.mainCamera->fieldOfView, 60.0f, 0.5f);
}

TEST_F(FPSPlayerTest, NoZoomWithoutAWeaponThatCanZoomOrWhileReloading)
{
    player({0, 0, 0});
    run(0.05);
    controls().zoomButtonClicked(true);
    run(0.2);
    EXPECT_FALSE(fps().zoomed);  // empty hands

    // The zoom button is still held from above, so from here on the weapon alone decides; once it
    // is no longer unarmed the zoom starts without a new press.
    TestWeapon& w = rifle();
    w.unarmed = true;
    run(0.2);
    EXPECT_FALSE(fps().zoomed);
    w.unarmed = false;
    run(0.1);
    EXPECT_TRUE(fps().zoomed);
}

TEST_F(FPSPlayerTest, DeathPlaysOnceThenEndsTheMissionAndLowersTheWeapon)
{
    addMission(1);
    player({0, 0, 0});
    run(0.05);
    // From 100 points the first hit leaves 40 and the second goes below zero. The third strikes a
    // dead player and must not end the mission or lower the weapon again.
    fps().ApplyDamage(60.0f);
    EXPECT_FALSE(fps().dead);
    fps().ApplyDamage(60.0f);
    EXPECT_TRUE(fps().dead);
    fps().ApplyDamage(10.0f);
    EXPECT_EQ(gameplay->calls, (std::vector<std::string>{"ShowGameOver"}));
    EXPECT_EQ(weapons->lowered, 1);
}

TEST_F(FPSPlayerTest, BulletTimeSlowsTheClockAndGivesItBack)
{
    player({0, 0, 0});
    run(0.05);
    // The argument is how long the effect lasts, not the speed, which comes from bulletTimeSpeed;
    // the 0.7 seconds run below outlast it.
    fps().ActivateBulletTime(0.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), fps().bulletTimeSpeed);
    engine.runSeconds(0.7);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);

    // Whoever takes the clock over meanwhile (the mission's end at 0.5) keeps it.
    fps().ActivateBulletTime(0.5f);
    engine.time().setTimeScale(0.5f);
    engine.runSeconds(0.7);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
}

TEST_F(FPSPlayerTest, AHealthKitHealsTwoPerFrameToAFullBarAndTheHudShowsIt)
{
    addMission(1);
    player({0, 0, 0});
    auto& health = scene().createObject("Health").addComponent<HealthText>();
    auto& label = scene().createObject("HealthLabel").addComponent<eng::Text>();
    // HealthText reaches its label through the gameplay object, so the label is connected here
    // before frames run.
    gameplay->healthLabel = &label;
    run(0.05);
    fps().ApplyDamage(40.0f);
    engine.runFrames(2);
    EXPECT_EQ(label.text, "60/100");
    EXPECT_FLOAT_EQ(health.healthGui, 60.0f);

    // A static flag, shared beyond this test's objects. Healing clears it when the bar is full,
    // which is checked below.
    KitGameplay::isHealing = true;
    // Five frames at two points take 60 to 70. The remaining 30 need 15 frames, so the 20 run next
    // also show that healing stops at 100.
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(fps().hitPoints, 70.0f);
    engine.runFrames(20);
    EXPECT_FALSE(KitGameplay::isHealing);
    EXPECT_FLOAT_EQ(fps().hitPoints, 100.0f);
    EXPECT_EQ(label.text, "100/100");
}

} // namespace
