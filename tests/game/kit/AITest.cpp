/*
 * Puts soldiers, a player and box-shaped walls into a scene, lets game time pass and checks how
 * the AI patrols, sees, hears, turns and hunts. A test sets fields on the AI, calls run to advance
 * time, then reads its state, its target, its position or the alert counters of the mission
 * manager. A shot is simulated by setting the weapon's start time to now, without firing anything.
 * Looped cases build their own characters and walls and destroy them at the end, followed by a
 * short run, so that one case does not stand in the way of the next.
 */
#include "KitFixture.h"

#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/WaypointGroup.h"

#include <algorithm>
#include <cmath>

using namespace kittest;

namespace {

class AITest : public KitFixture {
protected:
    // A route of three points, the waypoints as children of the group's object.
    WaypointGroup& route(const std::vector<eng::Vec3>& points)
    {
        eng::GameObject& go = scene().createObject("Route");
        // The points become children in the order given, which is the order the patrol is expected
        // to follow.
        for (const eng::Vec3& p : points) scene().createObject("Point", &go.transform()).transform().setPosition(p);
        return go.addComponent<WaypointGroup>();
    }
    // Dereferences the lookup unchecked, so the character must carry an AI component.
    AI& brainOf(eng::GameObject& character) { return *character.getComponent<AI>(); }

    // A hunter as the mission's alert makes it, whose shots do no harm so the
    // player lives through the test.
    AI& hunter(const eng::Vec3& at, float range, float yaw = 0.0f)
    {
        eng::GameObject& enemy = soldier("Guard", at, yaw);
        AI& ai = brainOf(enemy);
        ai.huntPlayer = true;
        ai.attackRange = range;
        // Keeps the shooting range at 60 or more and never below the attack range: 10 gives 60,
        // 300 gives 300.
        ai.shootRange = std::max(range, 60.0f);
        enemy.getComponent<NPCAttack>()->damage = 0.0f;
        return ai;
    }
    // Distance on the ground plane, leaving height out, to measure how far someone stands from a
    // point above.
    static float flat(const eng::Vec3& a, const eng::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(AITest, PatrolFollowsTheRouteInOrderAndStopsAfterOneRoundWhenPatrolOnce)
{
    WaypointGroup& path = route({{0, 0, 5}, {5, 0, 5}, {5, 0, 0}});
    // Both soldiers share start point and route, so patrolOnce is the one setting in which they
    // differ.
    auto& looping = brainOf(soldier("Looping", {0, 0, -1}));
    auto& once = brainOf(soldier("Once", {0, 0, -1}));
    once.patrolOnce = true;
    looping.waypointGroup = once.waypointGroup = &path;

    std::vector<int> visited;
    // 140 steps of 0.1 s, 14 s in all, short enough that each change of waypoint is noticed.
    for (int i = 0; i < 14 * 10; ++i) {
        run(0.1);
        // Stores the index only when it changes. The expected 0, 1, 2 thus means that no point was
        // skipped and that it did not return to 0.
        if (visited.empty() || visited.back() != once.waypointIndex()) visited.push_back(once.waypointIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(once.patrolFinished());
    EXPECT_EQ(once.state(), AIState::Idle);
    const eng::Vec3 end = once.transform().position();
    // Arrival counts from waypointRadius away, so it halts near the last point and not exactly on
    // it.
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
    // Yaw 0 looks along +z, where the player stands, and 180 looks away. The wall at z = 10 lies
    // halfway to the player at z = 20.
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
        // The field kept by the AI's own update must agree with the direct question above, which
        // is why time has to run first.
        EXPECT_EQ(ai.issight, c.seen);
        engine.destroy(enemy);
        engine.destroy(*p.player);
        // The rig may come without a HUD, and destroy takes a reference, so the pointer is checked
        // first.
        if (p.hud) engine.destroy(*p.hud);
        if (block) engine.destroy(*block);
        run(0.05);
    }
}

TEST_F(AITest, HearsAnUnsilencedShotInRangeAndAlertsTheMissionOncePerSixSeconds)
{
    addMission(2);
    eng::GameObject& enemy = soldier("Guard", {0, 0, 0}, 180.0f);  // facing away
    // At 30 m the player is inside the 40 m hearing range set below, but behind the guard's back,
    // so sight cannot cause the alert.
    player({0, 0, 30});
    TestWeapon& gun = rifle();
    AI& ai = brainOf(enemy);
    ai.listenRange = 40.0f;
    run(0.5);
    // Half a second without a shot must leave the count at zero, or the later counts would prove
    // nothing.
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
    // About 6.5 s have passed since the first shot: 0.5, then 3 and 3. The second shot, at 0.5 s,
    // must not have started the wait again.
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
    // The player is 30 m away in each case, so a hearing range of 20 is too short and 40 is
    // enough. The event level counts in eventAlerts instead of missionAlerts, and mission 4 raises
    // neither.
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
        // Hands the AI this case's own manager, so the counters start fresh and belong to this
        // case alone.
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

    // Starts the turn. At 1.9 s it is still turning and has not fired; by 2.2 s it must face the
    // player, so the half turn takes about two seconds.
    ai.AgainShoot();
    run(1.9);
    EXPECT_EQ(ai.state(), AIState::Turn);
    EXPECT_EQ(enemy.getComponent<NPCAttack>()->shotsFired, 0);
    run(0.3);
    const eng::Vec3 toPlayer = eng::Normalized(rig.player->transform().position() - enemy.transform().position());
    // A dot product of 0.98 allows the aim to be about 11 degrees off.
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
    // Enters the two on opposite sides of the mission; the guard is the target the teammate is
    // expected to take.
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
    // The count keeps the loop above from passing because it found no colliders, and shows when a
    // body part is added or lost.
    EXPECT_EQ(colliders, 6);

    // Hearing the player's own shot neither alerts the mission nor turns it on the player.
    run(0.3);
    // The teammate is about 5.4 m from the player with a hearing range of 40, so distance is not
    // what keeps it from reacting.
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
    // Even when told to shoot again it must not pick the player.
    ai.AgainShoot();
    EXPECT_NE(ai.target.get(), &rig.player->transform());
}

TEST_F(AITest, AnAlertedHunterStopsAdvancingOnceItSeesThePlayerInRange_NeverWalkingInUnderTheRoof)
{
    struct Case {
        const char* what;
        float range;       // attack range
        float startZ;      // the player's building stands at z = 56 to 64, 12 m high
        float haltFrom;    // where it ends up: distance to the player within these
        float haltTo;
    };
    // Distances include the 12 m of height. From z = 0 the player is sqrt(57^2 + 12^2), about 58.2
    // m away, well inside 300, so the hunter stays. With range 30 it walks until that distance is
    // 30, about 27.5 m along the ground. With range 10 no place on the street is in range, since
    // the height alone is 12, so the ground distance to the player's eye has to stop it.
    const Case cases[] = {
        {"the alert's whole-level range: it stands where it is", 300.0f, 0.0f, 57.5f, 59.0f},
        {"a short range: it closes in until the player is in range", 30.0f, 0.0f, 28.5f, 30.01f},
        {"shorter than the height allows: it stops out from under the roof", 10.0f, 30.0f, 16.0f, 18.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject& building = wall({0, 6, 60}, {8, 12, 8});
        PlayerRig& p = player({0, 12, 57}, 180.0f);  // a metre in from the roof's edge
        AI& ai = hunter({0, 0, c.startZ}, c.range);
        const eng::Vec3 start = ai.transform().position();
        run(20.0);
        const eng::Vec3 eye = rig.mainCamera->transform().position();
        const eng::Vec3 at = ai.transform().position();
        EXPECT_TRUE(ai.issight);
        EXPECT_EQ(ai.state(), AIState::Attack);
        const float d = eng::Distance(p.player->transform().position(), at);
        EXPECT_GE(d, c.haltFrom);
        EXPECT_LE(d, c.haltTo);
        EXPECT_NEAR(at.y, 0.0f, 0.05f);
        // The player's eye is about 13.6 m up: no nearer than that under it.
        EXPECT_GE(flat(at, eye), 11.5f);
        // Shows that it really fires from where it halted and is not merely standing in the attack
        // state.
        EXPECT_GT(ai.gameObject().getComponent<NPCAttack>()->shotsFired, 0);
        // In the first case the player is in range and in view from the start, so not even a small
        // step is allowed.
        if (c.range >= 300.0f) {
            EXPECT_LT(eng::Distance(at, start), 0.01f);
        }
        // Halted: it stays there.
        run(3.0);
        EXPECT_LT(eng::Distance(ai.transform().position(), at), 0.01f);
        for (eng::GameObject* o : {&ai.gameObject(), &building, p.player, p.hud}) engine.destroy(*o);
        run(0.05);
    }
}

TEST_F(AITest, AnAlertedHunterWithoutALineKeepsMovingUntilItHasOne)
{
    struct Case {
        const char* what;
        bool roof;         // the player on a roof behind a parapet, the hunter at its foot
        eng::Vec3 start;
    };
    const Case cases[] = {
        {"behind a wall on the street", false, {0, 0, 0}},
        {"at the foot of the player's building", true, {0, 0, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Collects what the case builds for the clean-up at its end. The HUD entry may be null, so
        // the loop there skips null pointers.
        std::vector<eng::GameObject*> made;
        eng::Vec3 playerAt;
        if (c.roof) {
            made.push_back(&wall({0, 6, 60}, {8, 12, 8}));
            // The four low walls stand at the roof's edges and rise from 12 to 12.6 m, which hides
            // the player from someone close below.
            for (float side : {-1.0f, 1.0f}) {  // a parapet all round
                made.push_back(&wall({0, 12.3f, 60 + 3.8f * side}, {8, 0.6f, 0.4f}));
                made.push_back(&wall({3.8f * side, 12.3f, 60}, {0.4f, 0.6f, 8}));
            }
            playerAt = {0, 12, 58};
        } else {
            // The wall is 10 wide around x = 0, so its ends are at x = -5 and 5, and it stands
            // between the hunter and the player.
            made.push_back(&wall({0, 2, 6}, {10, 4, 0.5f}));
            playerAt = {0, 0, 40};
        }
        PlayerRig& p = player(playerAt, 180.0f);
        made.push_back(p.player);
        made.push_back(p.hud);
        AI& ai = hunter(c.start, 300.0f);
        made.push_back(&ai.gameObject());
        run(0.3);
        // The case needs a start without a line of sight; otherwise the movement below would prove
        // nothing.
        EXPECT_FALSE(ai.issight);
        float moved = 0.0f;
        eng::Vec3 last = ai.transform().position();
        // Gives it at most 15 s and stops at the first sight of the player, so the position read
        // afterwards is where the line opened.
        for (int i = 0; i < 150 && !ai.issight; ++i) {
            run(0.1);
            // Adds up the path step by step, so a detour that ends near its start still counts as
            // movement.
            moved += eng::Distance(ai.transform().position(), last);
            last = ai.transform().position();
        }
        EXPECT_TRUE(ai.issight);
        EXPECT_GT(moved, 1.0f);
        const eng::Vec3 at = ai.transform().position();
        EXPECT_NEAR(at.y, 0.0f, 0.05f);
        if (c.roof) {
            // It starts 6 m from the player along the ground, so more than 13 means it backed away
            // from the building to see over the parapet.
            EXPECT_GT(flat(at, playerAt), 13.0f);  // out from under the roof edge
        } else {
            EXPECT_GT(std::fabs(at.x), 5.0f);  // round the wall's end, not through it
        }
        // Then it stands and fights from there.
        run(0.5);
        const eng::Vec3 held = ai.transform().position();
        run(3.0);
        EXPECT_LT(eng::Distance(ai.transform().position(), held), 0.01f);
        EXPECT_TRUE(ai.issight);
        for (eng::GameObject* o : made)
            if (o) engine.destroy(*o);
        run(0.05);
    }
}

TEST_F(AITest, AHunterOnARoofDoesNotStepOffItsEdge)
{
    // The player is out of sight below the roof's far side; the way toward it
    // runs off the edge, so the hunter keeps to the roof.
    eng::GameObject& roof = wall({0, 4, 0}, {10, 8, 10});
    // Hides the player at z = 26 from the roof, so the hunter has a reason to go looking for a
    // line.
    wall({0, 2, 20}, {12, 4, 0.5f});
    player({0, 0, 26});
    // Starts in the middle of the roof, whose top is at y = 8 and whose edges are 5 m away on each
    // side.
    AI& ai = hunter({0, 8, 0}, 300.0f);
    run(10.0);
    const eng::Vec3 at = ai.transform().position();
    // A height still at 8 shows that it did not fall; the two checks after it keep it within the
    // roof's outline.
    EXPECT_NEAR(at.y, 8.0f, 0.05f);
    EXPECT_LE(std::fabs(at.x), 5.0f);
    EXPECT_LE(std::fabs(at.z), 5.0f);
    (void)roof;
}

} // namespace
