/*
 * Drives a mover along a straight route in simulated time and checks when it sets out, halts,
 * waits and finishes, together with the animator flags that go with each state. A test builds its
 * route with actor(), sets extra fields before time advances, then alternates run() with checks.
 * Progress is read as the z position alone, so the routes have to run along +Z from zero.
 */
#include "KitFixture.h"

#include "engine/animation/Animator.h"
#include "game/kit/PathMover.h"
#include "game/kit/WaypointGroup.h"

using namespace kittest;

namespace {

class PathMoverTest : public KitFixture {
protected:
    // An actor at the first point of a straight route along +Z.
    PathMover& actor(const std::vector<eng::Vec3>& points, float speed = 2.0f)
    {
        eng::GameObject& route = scene().createObject("Route");
        // The points become children of the route in list order, before the WaypointGroup is added
        // to that same object.
        for (const eng::Vec3& p : points) scene().createObject("Point", &route.transform()).transform().setPosition(p);
        eng::GameObject& go = scene().createObject("Truck");
        go.transform().setPosition(points.front());
        animator = &go.addComponent<eng::Animator>();
        auto& mover = go.addComponent<PathMover>();
        mover.path = &route.addComponent<WaypointGroup>();
        mover.speed = speed;
        return mover;
    }
    float travelled(const PathMover& m) const { return m.transform().position().z; }

    eng::Animator* animator = nullptr;
};

TEST_F(PathMoverTest, SetsOutStartDelaySecondsAfterItsFirstEnabledFrame)
{
    struct Case {
        const char* what;
        float enabledAfter;  // seconds the mover stays disabled first
        float timeScale;
    };
    const Case cases[] = {{"enabled from the start", 0.0f, 1.0f},
                          {"enabled later", 5.0f, 1.0f},
                          {"in slow motion the delay is scaled time", 0.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathMover& m = actor({{0, 0, 0}, {0, 0, 100}});
        m.startDelay = 3.0f;
        m.setEnabled(c.enabledAfter == 0.0f);
        engine.time().setTimeScale(c.timeScale);
        run(c.enabledAfter);
        m.setEnabled(true);
        // Dividing by the scale keeps the scaled time equal in each case: at 0.5 this runs 5.8 s,
        // which is 2.9 scaled seconds, just short of the 3 s delay.
        run(2.9 / c.timeScale);
        EXPECT_FLOAT_EQ(travelled(m), 0.0f);
        EXPECT_FALSE(animator->getBool("Walk"));
        // Scaled time is now 3.4 s, so about 0.4 s of walking at 2 m/s gives 0.8 m, inside the
        // bounds.
        run(0.5 / c.timeScale);
        EXPECT_GT(travelled(m), 0.3f);
        EXPECT_LT(travelled(m), 1.3f);
        EXPECT_TRUE(animator->getBool("Walk"));
        engine.time().setTimeScale(1.0f);
        engine.destroy(m.gameObject());
        run(0.1);
    }
}

TEST_F(PathMoverTest, HaltsWhileTheMissionIsOverAndShowsNoGait)
{
    // At speed 6 the gait flag is Run, where the default speed of 2 sets Walk.
    PathMover& m = actor({{0, 0, 0}, {0, 0, 100}}, 6.0f);
    run(1.0);
    EXPECT_TRUE(animator->getBool("Run"));
    KitGameplay::isgameover = true;
    const float at = travelled(m);
    run(2.0);
    EXPECT_FLOAT_EQ(travelled(m), at);
    EXPECT_FALSE(animator->getBool("Run"));
    EXPECT_FALSE(animator->getBool("Walk"));
    EXPECT_FALSE(m.finished());
}

TEST_F(PathMoverTest, WaitsAtAWaypointTalkingThenWalksOnToTheEnd)
{
    PathMover& m = actor({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
    // The second entry belongs to the second point: arrival at 1 s plus 3 s means leaving at 4 s,
    // between the checks at 3.7 s and 4.7 s.
    m.wait = {0.0f, 3.0f};
    run(1.2);  // 2 m at 2 m/s: at the second point
    EXPECT_TRUE(m.waiting());
    EXPECT_TRUE(animator->getBool("Talk"));
    EXPECT_FALSE(animator->getBool("Walk"));
    run(2.5);
    EXPECT_FLOAT_EQ(travelled(m), 2.0f);
    run(1.0);
    EXPECT_FALSE(m.waiting());
    EXPECT_FALSE(animator->getBool("Talk"));
    EXPECT_GT(travelled(m), 2.0f);
    run(2.0);
    EXPECT_TRUE(m.finished());
    EXPECT_FLOAT_EQ(travelled(m), 4.0f);
    EXPECT_FALSE(animator->getBool("Walk"));
}

} // namespace
