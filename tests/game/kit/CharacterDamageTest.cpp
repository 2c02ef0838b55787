#include "KitFixture.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/RemoveBody.h"
#include "game/progress/ProgressKeys.h"

using namespace kittest;

namespace {

class CharacterDamageTest : public KitFixture {
protected:
    // Finds a part by the name of its object among the character's children. The name must exist
    // on that character, since the result is returned as a reference.
    LocationDamage& partOf(eng::GameObject& character, const char* name)
    {
        eng::Transform* t = nullptr;
        for (LocationDamage* p : character.getComponentsInChildren<LocationDamage>(true))
            if (p->gameObject().name() == name) t = &p->transform();
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().getComponent<LocationDamage>();
    }
    // A panel named "WarningText" whose first child carries the label.
    eng::Text& warningPanel()
    {
        eng::GameObject& root = scene().createObject("WarningText");
        eng::GameObject& panel = scene().createObject("Panel", &root.transform());
        // The panel starts hidden, so finding it active later proves that a death switched it on.
        panel.setActive(false);
        return panel.addComponent<eng::Text>();
    }
};

TEST_F(CharacterDamageTest, AHeadHitDoesMoreDamageThanATorsoHitAndATorsoHitMoreThanALimb)
{
    struct Case {
        const char* part;
        const char* tag;
    };
    const Case cases[] = {{kHeadPart, "headshot"}, {kTorsoPart, "Flesh"}, {"LegLZone", "Flesh"}, {"ArmRZone", "Flesh"}};
    std::vector<float> lost;
    for (const Case& c : cases) {
        eng::GameObject& s = soldier("Guard", {0, 0, 0});
        // With 1000 hit points a 20 damage hit cannot kill, so the loss is the part's scaled
        // damage and no death steps interfere.
        s.getComponent<CharacterDamage>()->hitPoints = 1000.0f;
        run(0.05);
        LocationDamage& part = partOf(s, c.part);
        EXPECT_EQ(part.gameObject().tag(), c.tag);
        part.ApplyDamage(20.0f, {0, 0, 1}, {0, 1.5f, -20}, nullptr, true, false);
        lost.push_back(1000.0f - s.getComponent<CharacterDamage>()->hitPoints);
        // The next case builds its soldier on the same spot, so this one is removed first.
        engine.destroy(s);
    }
    EXPECT_GT(lost[0], lost[1]);
    EXPECT_GT(lost[1], lost[2]);
    EXPECT_FLOAT_EQ(lost[2], lost[3]);  // every limb alike
}

TEST_F(CharacterDamageTest, AShotLandsOnAPartNotTheRootAndThePartPassesItOnOnceWhereverTheSoldierSits)
{
    // The root carries the health but no collider: a shot's collider is always
    // a part, which hands its owner the damage once, scaled. (A caller that
    // also damages the hit collider's root object gives a soldier standing at
    // the top of the scene a second, unscaled hit on top of this.)
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "under a layout object" : "at the top of the scene");
        eng::GameObject& layout = scene().createObject("Layout");
        eng::GameObject& s = soldier("Guard", {0, 0, 0});
        // Reparenting changes what root() returns for the hit collider: the layout object when
        // nested, the soldier itself otherwise. The damage must come out the same in both passes.
        if (nested) s.transform().setParent(&layout.transform());
        auto& health = *s.getComponent<CharacterDamage>();
        health.hitPoints = 1000.0f;
        run(0.05);
        EXPECT_TRUE(s.getComponents<eng::Collider>().empty());

        struct Shot {
            float height;
            const char* part;
            float multiplier;
        };
        // The heights pick the part: 1.75 meets the head and 1.3 the torso. A hit of 10 must then
        // cost 40 and 10 hit points, which would be exceeded if the damage were delivered twice.
        for (const Shot& shot : {Shot{1.75f, kHeadPart, 4.0f}, Shot{1.3f, kTorsoPart, 1.0f}}) {
            auto hit = physics->raycast({0, shot.height, -10}, {0, 0, 1});
            ASSERT_TRUE(hit && hit->gameObject()) << shot.part;
            EXPECT_EQ(hit->gameObject()->name(), shot.part);
            EXPECT_EQ(&hit->gameObject()->transform().root().gameObject(), nested ? &layout : &s);
            auto* part = hit->gameObject()->getComponent<LocationDamage>();
            ASSERT_NE(part, nullptr);
            const float before = health.hitPoints;
            part->ApplyDamage(10.0f, {0, 0, 1}, {0, shot.height, -10}, nullptr, true, false);
            EXPECT_FLOAT_EQ(before - health.hitPoints, 10.0f * shot.multiplier) << shot.part;
        }
        // Destroying the layout takes a nested soldier with it, so the soldier needs its own
        // destroy just in the other pass.
        engine.destroy(layout);
        if (!nested) engine.destroy(s);
        // Lets the engine finish with the old soldier before the next pass puts another in the
        // line of fire.
        run(0.05);
    }
}

TEST_F(CharacterDamageTest, DeathRunsTheGameStepBeforeTheKitsOwn)
{
    addMission(1);
    // One enemy left means the guard's death also wins the level, so a single shot covers both the
    // kill and the mission's end.
    KitGameplay::enemycount = 1;
    eng::GameObject& guard = soldier("Guards", {0, 0, 10});
    manager->LevelEnemies.emplace_back(&guard);
    // A second enemy stays alive to show that winning switches off the brains of survivors too.
    eng::GameObject& other = soldier("Guards", {5, 0, 10});
    manager->LevelEnemies.emplace_back(&other);
    PlayerRig& p = player({0, 0, 0});
    run(0.1);

    // Each flag starts at the opposite of its expected value, so the test fails if the hook is
    // never called.
    bool aiStillOn = false, bodyStillUp = false, removerYet = true;
    gameplay->onAliveText = [&] {
        aiStillOn = guard.getComponent<AI>()->enabled();
        bodyStillUp = !guard.getComponent<eng::Animator>()->getBool("Dying");
        removerYet = guard.getComponent<RemoveBody>() != nullptr;
    };
    partOf(guard, kHeadPart).ApplyDamage(500.0f, {0, 0, 1}, {0, 1.6f, 0}, nullptr, true, false);

    // The game's rules ran while the character was still standing...
    EXPECT_TRUE(aiStillOn);
    EXPECT_TRUE(bodyStillUp);
    EXPECT_FALSE(removerYet);
    EXPECT_EQ(KitGameplay::count, 1);
    EXPECT_TRUE(KitGameplay::isDie);
    EXPECT_EQ(Keys::Totalkill.get(prefs->store()), 1);
    // ...and that kill won the level: the scene froze and the weapon went down.
    EXPECT_EQ(gameplay->calls, (std::vector<std::string>{"aliveTextFunc", "ShowGameComplete"}));
    EXPECT_FALSE(other.getComponent<AI>()->enabled());
    EXPECT_EQ(weapons->lowered, 1);
    EXPECT_FALSE(p.crosshair->activeSelf());

    // Then the kit's own death: brain off, fall, body remover; isDie clears after 0.5 s.
    EXPECT_FALSE(guard.getComponent<AI>()->enabled());
    EXPECT_TRUE(guard.getComponent<eng::Animator>()->getBool("Dying"));
    ASSERT_NE(guard.getComponent<RemoveBody>(), nullptr);
    run(2.0);  // the kill may have started slow motion
    EXPECT_FALSE(KitGameplay::isDie);
}

TEST_F(CharacterDamageTest, TheMissionsCountingRulesDecideEachDeath)
{
    // One row is one death under one mission and level. rescueClock goes into TimeStart, counted
    // is the expected kill count, and hostageEnd and damageIncrease say whether those hooks must
    // be called. A row with no warning expects the panel to stay hidden, while "(shown)" expects
    // it switched on with its text left alone.
    struct Case {
        const char* what;
        int mission;
        int level;
        const char* name;
        const char* tag;
        float rescueClock;
        int counted;
        bool hostageEnd;
        const char* warning;
        bool damageIncrease;
    };
    // The mission 2 guard rows show that the clock matters at level 0: at 5 the kill counts but
    // also ends the mission with a warning, and at 10 it just counts. At level 1 a clock of 0 does
    // no harm.
    const Case cases[] = {
        {"m1 anyone counts", 1, 0, "Civilian", "Flesh", 0, 1, false, "", false},
        {"m2 guard", 2, 1, "Guards", "Untagged", 0, 1, false, "", false},
        {"m2 guard too early", 2, 0, "Guards", "Untagged", 5, 1, true, "Too Early. Wait for the other guard.", false},
        {"m2 guard in time", 2, 0, "Guards", "Untagged", 10, 1, false, "", false},
        {"m2 hostage", 2, 3, "Hostage", "Flesh", 0, 0, true, "Warning! You have deviated from the objective", false},
        {"m2 other", 2, 3, "Soldier", "Untagged", 0, 1, false, "", false},
        {"m3 civilian at level 2", 3, 2, "Civilian", "Flesh", 0, 0, false, "Kill specified Target only!", false},
        {"m3 civilian at level 1", 3, 1, "Civilian", "Flesh", 0, 0, false, "(shown)", false},
        {"m3 other", 3, 0, "Soldier", "Untagged", 0, 1, false, "", false},
        {"m4 sniper", 4, 0, "Sniper", "Untagged", 0, 1, false, "", false},
        {"m4 civilian", 4, 0, "Civilian", "Flesh", 0, 0, false, "Kill Sniper only!", true},
        {"m4 other", 4, 0, "Soldier", "Untagged", 0, 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are static and would otherwise carry over from the previous row.
        resetMissionState();
        // So many enemies remain that one kill cannot complete the level, which the check for
        // ShowGameComplete relies on.
        KitGameplay::enemycount = 99;
        KitSceneManager::TimeStart = c.rescueClock;
        addMission(c.mission, c.level);
        eng::Text& warning = warningPanel();
        // A marker text tells a panel that was merely switched on from one that was given a new
        // message.
        warning.text = "(shown)";
        eng::GameObject& who = soldier(c.name, {0, 0, 10}, 0.0f, c.tag);
        run(0.05);
        // The hit goes straight to the health component, so no part multiplier is involved, and
        // 500 is far more than a soldier's health.
        who.getComponent<CharacterDamage>()->ApplyDamage(500.0f, {0, 0, 1}, {0, 1.6f, 0}, nullptr, true, false);

        EXPECT_EQ(KitGameplay::count, c.counted);
        EXPECT_EQ(gameplay->called("GameOverForHostage"), c.hostageEnd);
        EXPECT_EQ(gameplay->called("DamageIncrease"), c.damageIncrease);
        const bool warned = warning.gameObject().activeSelf();
        EXPECT_EQ(warned, std::string(c.warning) != "");
        if (warned) {
            EXPECT_EQ(warning.text, c.warning);
        }
        EXPECT_FALSE(gameplay->called("ShowGameComplete"));
        // The ground is spared because the fixture's constructor builds it once for the whole
        // test, while the rest is rebuilt for each row.
        for (const auto& root : scene().roots())
            if (root.get() != ground) engine.destroy(*root);
        run(0.05);
    }
}

TEST_F(CharacterDamageTest, LosingTheLastTeammateFailsATacticalLevel)
{
    addMission(4);
    KitGameplay::enemycount = 5;
    // FailCount holds the teammates still alive. Each death of a character tagged "Player" takes
    // one off, and reaching zero fails the level.
    KitGameplay::FailCount = 2;
    eng::GameObject& fail = scene().createObject("GameFailDialog");
    // Creation order makes Reason the second child of the dialog, after Title, and that is the
    // label the failure text must land in.
    scene().createObject("Title", &fail.transform());
    eng::Text& reason = scene().createObject("Reason", &fail.transform()).addComponent<eng::Text>();
    gameplay->GameFailDialog = &fail;
    eng::GameObject& mateA = soldier("Mate", {0, 0, 5}, 0.0f, "Player");
    eng::GameObject& mateB = soldier("Mate", {2, 0, 5}, 0.0f, "Player");
    run(0.05);

    mateA.getComponent<CharacterDamage>()->Die();
    EXPECT_EQ(KitGameplay::FailCount, 1);
    EXPECT_FALSE(gameplay->called("ShowGameOver"));
    mateB.getComponent<CharacterDamage>()->Die();
    EXPECT_EQ(KitGameplay::FailCount, 0);
    EXPECT_TRUE(gameplay->called("ShowGameOver"));
    EXPECT_EQ(reason.text, "Your team was Killed");
    // Teammates' deaths must not be counted as enemy kills.
    EXPECT_EQ(KitGameplay::count, 0);
}

TEST_F(CharacterDamageTest, AHitThatDoesNotKillFillsTheHealthBarAndTurnsTheCharacterOnItsAttacker)
{
    // The guard faces +Z and the player stands 30 units behind it, so it has to turn right round
    // to face its attacker.
    eng::GameObject& guard = soldier("Guard", {0, 0, 0}, 0.0f);
    PlayerRig& p = player({0, 0, -30});
    eng::Image& bar = scene().createObject("Bar").addComponent<eng::Image>();
    auto* damage = guard.getComponent<CharacterDamage>();
    damage->healthBar = &bar;
    run(0.1);
    damage->ApplyDamage(25.0f, {0, 0, 1}, p.player->transform().position(), &p.player->transform(), true, false);
    // 25 off a full 100 leaves three quarters of the bar.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.75f);
    EXPECT_FALSE(damage->dead());
    AI& ai = *guard.getComponent<AI>();
    // The attacker passed along with the hit becomes the target, although the guard was looking
    // the other way.
    EXPECT_EQ(ai.target.get(), &p.player->transform());
    run(2.0);
    // Facing straight back gives a z of -1, so below -0.9 means the turn is nearly complete.
    EXPECT_LT(guard.transform().forward().z, -0.9f);
}

TEST_F(CharacterDamageTest, ASoldierBuiltIntoARunningSceneHasEveryPartLinkedToItsBrainAndHealth)
{
    run(0.1);  // the scene is running: each component wakes as it is added
    eng::GameObject& holder = scene().createObject("Spawned");
    SoldierOptions o;
    o.name = "Late";
    eng::GameObject& s = buildSoldier(scene(), o, &holder.transform());
    auto* damage = s.getComponent<CharacterDamage>();
    auto* ai = s.getComponent<AI>();
    const auto parts = s.getComponentsInChildren<LocationDamage>(true);
    ASSERT_EQ(parts.size(), 6u);  // head, torso, arms and legs
    for (LocationDamage* part : parts) {
        EXPECT_EQ(part->AIComponent.get(), ai) << part->gameObject().name();
        EXPECT_EQ(part->CharacterDamageComponent.get(), damage) << part->gameObject().name();
    }
    partOf(s, kHeadPart).ApplyDamage(10.0f, {0, 0, 1}, {0, 1.6f, -20}, nullptr, true, false);
    // The head multiplies by 4, so 10 becomes 40 and a fresh soldier drops from 100 to 60. This
    // shows the links work as well as being set.
    EXPECT_FLOAT_EQ(damage->hitPoints, 60.0f);
}

} // namespace
