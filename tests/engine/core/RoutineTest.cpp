/*
 * Checks how routines and delayed calls follow game time. A Runner logs as its coroutines pass
 * each wait, and the tests advance the engine by ticks or seconds and count log entries. Waits use
 * scaled time, so a time scale of 0 freezes them. Routines end by finishing, by a stop under their
 * name, or when their object is deactivated or destroyed.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

using namespace coretest;
using eng::Engine;

namespace {

class Runner : public eng::Behaviour {
    TM_COMPONENT(Runner, eng::Behaviour)
public:
    std::vector<std::string> log;

    // The tag is taken by value so that it lives in the coroutine's own frame; a reference to the
    // caller's temporary string would dangle after the first wait.
    eng::Routine Steps(std::string tag, float wait)
    {
        log.push_back(tag + ":begin");
        co_await eng::Wait(wait);
        log.push_back(tag + ":after-wait");
        co_await eng::NextFrame();
        log.push_back(tag + ":end");
    }
    // Has no end of its own, so it runs until it is stopped from outside, which is what the stop
    // and destroy tests need.
    eng::Routine Forever(std::string tag)
    {
        for (;;) {
            co_await eng::Wait(0.1f);
            log.push_back(tag);
        }
    }
    void Mark() { log.push_back("invoked"); }
    static void registerMethods(eng::MethodTable<Runner>& m) { m.add("Mark", &Runner::Mark); }
};

// Runner is local to these tests and not part of testTypes, so it gets a registry of its own,
// built on the first call.
eng::TypeRegistry& types()
{
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        r.add<Runner>();
        return r;
    }();
    return t;
}

int countOf(const std::vector<std::string>& v, const std::string& s)
{
    return int(std::count(v.begin(), v.end(), s));
}

} // namespace

TEST(Routine, RunsEagerlyUpToFirstWaitThenResumesAfterScaledTime)
{
    Engine engine(types());
    auto& r = engine.activeScene().createObject("R").addComponent<Runner>();
    r.startRoutine("Steps", r.Steps("a", 0.5f));
    EXPECT_EQ(r.log, std::vector<std::string>{"a:begin"}) << "runs inside the starting call";
    while (r.log.size() < 2 && engine.time().time() < 2.0f) engine.tick(1.0 / 60);
    // Waits are checked once a frame, so the routine may resume up to one frame late; the
    // tolerance is that frame plus rounding.
    EXPECT_NEAR(engine.time().time(), 0.5f, 1.0f / 60 + 1e-4f);
    // Stops the test here if the loop ran into its 2 second limit, since the next line reads the
    // second entry.
    ASSERT_EQ(r.log.size(), 2u);
    EXPECT_EQ(r.log[1], "a:after-wait");
    // NextFrame was awaited during the previous tick, so a single tick is enough to finish the
    // routine.
    engine.tick(1.0 / 60);
    EXPECT_EQ(r.log.back(), "a:end");
    EXPECT_FALSE(r.isRoutineRunning("Steps"));
}

TEST(Routine, TimeScaleZeroFreezesWaitsAndHalfScaleDoublesThem)
{
    Engine engine(types());
    auto& r = engine.activeScene().createObject("R").addComponent<Runner>();
    engine.time().setTimeScale(0);
    r.startRoutine("Steps", r.Steps("a", 0.2f));
    engine.runSeconds(2.0);
    EXPECT_EQ(r.log.size(), 1u) << "frozen at time scale 0";
    engine.time().setTimeScale(0.5f);
    // Real time went on during the frozen 2 seconds, so the wait is measured from this point.
    float realStart = engine.time().unscaledTime();
    while (r.log.size() < 2 && engine.time().unscaledTime() < 10.0f) engine.tick(1.0 / 60);
    EXPECT_NEAR(engine.time().unscaledTime() - realStart, 0.4f, 1.0f / 60 + 1e-4f)
        << "0.2 scaled seconds take 0.4 real seconds at half speed";
}

TEST(Routine, StopByNameStopsEveryInstanceAndOnlyThatName)
{
    Engine engine(types());
    auto& r = engine.activeScene().createObject("R").addComponent<Runner>();
    // Two routines may run under one name; the second start does not replace the first.
    r.startRoutine("Loop", r.Forever("x"));
    r.startRoutine("Loop", r.Forever("y"));
    r.startRoutine("Other", r.Forever("z"));
    engine.runSeconds(0.25);
    // With waits of 0.1, entries fall due near 0.1 and 0.2, and the third only after 0.25.
    EXPECT_EQ(countOf(r.log, "x"), 2);
    EXPECT_EQ(countOf(r.log, "y"), 2);
    r.stopRoutine("Loop");
    engine.runSeconds(0.5);
    EXPECT_EQ(countOf(r.log, "x"), 2);
    EXPECT_EQ(countOf(r.log, "y"), 2);
    // About 0.75 seconds have passed. Each wait can overrun by up to a frame, so the bound is kept
    // well below the ideal 7.
    EXPECT_GT(countOf(r.log, "z"), 4);
}

TEST(Routine, DeactivatingTheOwnerEndsItsRoutinesButDisablingDoesNot)
{
    Engine engine(types());
    auto& go = engine.activeScene().createObject("R");
    auto& r = go.addComponent<Runner>();
    r.startRoutine("Loop", r.Forever("x"));
    r.setEnabled(false);
    engine.runSeconds(0.25);
    EXPECT_EQ(countOf(r.log, "x"), 2) << "a disabled component's routines go on";
    go.setActive(false);
    // Activating the object again does not bring its routines back, so the count stays at 2.
    go.setActive(true);
    engine.runSeconds(0.5);
    EXPECT_EQ(countOf(r.log, "x"), 2);
    EXPECT_FALSE(r.isRoutineRunning("Loop"));
}

TEST(Routine, DestroyingTheOwnerEndsRoutinesSafely)
{
    Engine engine(types());
    auto& go = engine.activeScene().createObject("R");
    auto& r = go.addComponent<Runner>();
    r.startRoutine("Loop", r.Forever("x"));
    engine.destroy(go);
    engine.runSeconds(0.5);
    // The scheduler is asked directly, because an unchanged log would not show that the routine
    // was released.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST(ScheduledCall, RunsOnceAfterScaledDelayAndCanBeCancelled)
{
    Engine engine(types());
    auto& r = engine.activeScene().createObject("R").addComponent<Runner>();
    r.invoke("Mark", 1.0f);
    EXPECT_TRUE(r.isInvoking("Mark"));
    engine.runSeconds(0.9);
    EXPECT_EQ(countOf(r.log, "invoked"), 0);
    // Brings the total to 1.1 seconds, just past the delay of 1.
    engine.runSeconds(0.2);
    EXPECT_EQ(countOf(r.log, "invoked"), 1);
    engine.runSeconds(2);
    EXPECT_EQ(countOf(r.log, "invoked"), 1);

    r.invoke("Mark", 0.5f);
    engine.time().setTimeScale(0);
    engine.runSeconds(1);
    EXPECT_EQ(countOf(r.log, "invoked"), 1) << "time scale 0 holds scheduled calls";
    // The call is still pending when cancelled, since no scaled time has passed; without the
    // cancel it would fire in the second that follows.
    r.cancelInvoke("Mark");
    engine.time().setTimeScale(1);
    engine.runSeconds(1);
    EXPECT_EQ(countOf(r.log, "invoked"), 1);

    // Capture starts before the invoke, so the report is caught whether it comes from that call or
    // from the tick.
    eng::LogCapture capture;
    r.invoke("NoSuchMethod", 0);
    engine.tick(1.0 / 60);
    EXPECT_NE(capture.text().find("NoSuchMethod"), std::string::npos);
}
