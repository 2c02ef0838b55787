#include "KitFixture.h"

#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/WaypointGroup.h"

using namespace kittest;

namespace {

class AITest : public KitFixture {
protected:
    // A route of three points, the waypoints as children of the group's object.
    WaypointGroup& route(const std::vector<eng::Vec3>& points)
    {
        eng::GameObject& go = scene().createObject("Route");
        for (const eng::Vec3& p : points) scene().createObject("Point", &go.transform()).transform().setPosition(p);
        return go.addComponent<WaypointGroup>();
    }
    AI& brainOf(eng::GameObject& character) { return *character.getComponent<AI>(); }
};

TEST_F(AITest, PatrolFollowsTheRouteInOrderAndStopsAfterOneRoundWhenPatrolOnce)
{
    WaypointGroup& path = route({{0, 0, 5}, {5, 0, 5}, {5, 0, 0}});
    auto& looping = brainOf(soldier("Looping", {0, 0, -1}));
    auto& once = brainOf(soldier("Once", {0, 0, -1}));
    once.patrolOnce = true;
    looping.waypointGroup = once.waypointGroup = &path;

    std::vector<int> visited;
    for (int i = 0; i < 14 * 10; ++i) {
        run(0.1);
        if (visited.empty() || visited.back() != once.waypointIndex()) visited.push_back(once.waypointIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(once.patrolFinished());
    EXPECT_EQ(once.state(), AIState::Idle);
    const eng::Vec3 end = once.transform().position();
    EXPECT_LT(eng::Distance(end, {5, 0, 0}), once.waypointRadius + 0.05f);

    // The single round is over: it stays put. The looping one goes round again.
    const eng::Vec3 loopingBefore = looping.transform().position();
    run(3.0);
    EXPECT_LT(eng::Distance(once.transform().position(), end), 0.001f);
    EXPECT_FALSE(looping.patrolFinished());
    EXPECT_GT(eng::Distance(looping.transform().position(), loopingBefore), 1.0f);
}

TEST_F(AITest, SeesThePlayerInRangeAndInFrontButNotBehindAWall)
{
    struct Case {
        const char* what;
        float playerZ;
        float yaw;
        bool wall;
        bool seen;
    };
    const Case cases[] = {
        {"in front, in range", 20.0f, 0.0f, false, true},
        {"behind a wall", 20.0f, 0.0f, true, false},
        {"out of range", 90.0f, 0.0f, false, false},
        {"behind its back", 20.0f, 180.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject& enemy = soldier("Guard", {0, 0, 0}, c.yaw);
        PlayerRig& p = player({0, 0, c.playerZ});
        eng::GameObject* block = c.wall ? &wall({0, 1.5f, 10}, {6, 4, 0.5f}) : nullptr;
        run(0.05);
        AI& ai = brainOf(enemy);
        EXPECT_EQ(ai.CanSeeTarget(), c.seen);
        EXPECT_EQ(ai.issight, c.seen);
        engine.destroy(enemy);
        engine.destroy(*p.player);
        if (p.hud) engine.destroy(*p.hud);
        if (block) engine.destroy(*block);
        run(0.05);
    }
}

TEST_F(AITest, HearsAnUnsilencedShotInRangeAndAlertsTheMissionOncePerSixSeconds)
{
    addMission(2);
    eng::GameObject& enemy = soldier("Guard", {0, 0, 0}, 180.0f);  // facing away
    player({0, 0, 30});
    TestWeapon& gun = rifle();
    AI& ai = brainOf(enemy);
    ai.listenRange = 40.0f;
    run(0.5);
    ASSERT_EQ(manager->missionAlerts, 0);

    gun.shootStartTime = now();
    run(0.5);
    EXPECT_EQ(manager->missionAlerts, 1);
    EXPECT_TRUE(ai.alertedByHearing());
    EXPECT_EQ(ai.target.get(), &rig.player->transform());

    gun.shootStartTime = now();  // again within the 6 s: no new alert
    run(3.0);
    EXPECT_EQ(manager->missionAlerts, 1);

    run(3.0);
    gun.shootStartTime = now();  // the alert has run out: heard again
    run(0.5);
    EXPECT_EQ(manager->missionAlerts, 2);
    EXPECT_EQ(manager->eventAlerts, 0);
}

TEST_F(AITest, HearingSkipsSilencedShotsFarShotsAndHunters_AndPicksTheAlertByLevel)
{
    struct Case {
        const char* what;
        bool silent;
        float listen;
        bool hunting;
        bool eventLevel;
        int mission;
        int missionAlerts;
        int eventAlerts;
    };
    const Case cases[] = {
        {"silenced", true, 40, false, false, 2, 0, 0},
        {"out of earshot", false, 20, false, false, 2, 0, 0},
        {"already hunting", false, 40, true, false, 2, 0, 0},
        {"event level", false, 40, false, true, 1, 0, 1},
        {"tactical level", false, 40, false, false, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetMissionState();
        eng::GameObject& director = scene().createObject("Director");
        auto& mgr = director.addComponent<FakeSceneManager>();
        mgr.mission = c.mission;
        mgr.eventLevel = c.eventLevel;
        eng::GameObject& enemy = soldier("Guard", {0, 0, 0}, 180.0f);
        PlayerRig& p = player({0, 0, 30});
        TestWeapon& gun = rifle();
        gun.silentShots = c.silent;
        AI& ai = brainOf(enemy);
        ai.manager = &mgr;
        ai.listenRange = c.listen;
        ai.huntPlayer = c.hunting;
        run(0.3);
        gun.shootStartTime = now();
        run(0.6);
        EXPECT_EQ(mgr.missionAlerts, c.missionAlerts);
        EXPECT_EQ(mgr.eventAlerts, c.eventAlerts);
        for (eng::GameObject* o : {&director, &enemy, p.player, p.hud}) engine.destroy(*o);
        run(0.05);
    }
}

TEST_F(AITest, AgainShootTurnsACharacterThatCannotSeeThePlayerTowardItWithoutFiringWhileTurning)
{
    eng::GameObject& enemy = soldier("Guard", {0, 0, 0}, 0.0f);
    player({0, 0, -25});  // behind it
    run(0.1);
    AI& ai = brainOf(enemy);
    ASSERT_FALSE(ai.CanSeeTarget());

    run(1.0);  // left alone it keeps facing away
    EXPECT_GT(enemy.transform().forward().z, 0.99f);

    ai.AgainShoot();
    run(1.9);
    EXPECT_EQ(ai.state(), AIState::Turn);
    EXPECT_EQ(enemy.getComponent<NPCAttack>()->shotsFired, 0);
    run(0.3);
    const eng::Vec3 toPlayer = eng::Normalized(rig.player->transform().position() - enemy.transform().position());
    EXPECT_GT(glm::dot(enemy.transform().forward(), toPlayer), 0.98f);
}

TEST_F(AITest, ATeammateIsTaggedPlayerAllOverAndFightsTheEnemiesNeverThePlayer)
{
    addMission(4);
    player({0, 0, 0});
    TestWeapon& gun = rifle();
    SoldierOptions o;
    o.name = "Teammate";
    o.playerFriend = true;
    o.position = {2, 0, 5};
    eng::GameObject& mate = buildSoldier(scene(), o);
    eng::GameObject& enemy = soldier("Guard", {2, 0, 40}, 180.0f);
    manager->LevelPlayers.emplace_back(&mate);
    manager->LevelEnemies.emplace_back(&enemy);
    AI& ai = brainOf(mate);
    ai.listenRange = 40.0f;
    brainOf(enemy).sightRange = 0.0f;  // the enemy keeps still and quiet

    // The player's shots on any part only warn: every collider carries the tag.
    EXPECT_EQ(mate.tag(), "Player");
    int colliders = 0;
    for (eng::Collider* c : mate.getComponentsInChildren<eng::Collider>(true)) {
        EXPECT_EQ(c->gameObject().tag(), "Player") << c->gameObject().name();
        ++colliders;
    }
    EXPECT_EQ(colliders, 6);

    // Hearing the player's own shot neither alerts the mission nor turns it on the player.
    run(0.3);
    gun.shootStartTime = now();
    run(0.6);
    EXPECT_EQ(manager->missionAlerts, 0);
    EXPECT_FALSE(ai.alertedByHearing());
    EXPECT_EQ(ai.target.get(), &enemy.transform());
    EXPECT_TRUE(ai.issight);

    // A blast the player set off leaves it on the enemy; the enemy's shot does turn it.
    mate.getComponent<CharacterDamage>()->ApplyDamage(5.0f, {0, 0, 1}, {0, 1, 0}, &rig.player->transform(), true,
                                                      true);
    EXPECT_EQ(ai.target.get(), &enemy.transform());
    ai.AgainShoot();
    EXPECT_NE(ai.target.get(), &rig.player->transform());
}

} // namespace
