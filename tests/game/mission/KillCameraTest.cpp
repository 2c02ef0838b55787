// When the kill camera runs, through the shipped mission scene: on the
// winning kill by the rifle's bullet as the settings say, never during the
// tutorial or for a kill the bullet did not make; on a long headshot in a
// running mission when the player asked for those, handing the mission back
// at full speed. The real shot, the replay, the skip and the completion's
// timing after it are in tests/scenarios/killcam.scn.
#include "RealMissionFixture.h"

#include "game/mission/KillCamera.h"
#include "game/weapons/WeaponBehavior.h"

#include <functional>

using namespace missiontest;

namespace {

class KillCameraTest : public RealMissionFixture {
protected:
    KillCamera& cam() { return *engine().findObjectOfType<KillCamera>(); }
    void startAwp(int marksmanship, int killCamera)
    {
        set(Keys::Marksmanship, marksmanship);
        set(Keys::KillCamera, killCamera);
        startLevel(1, 0);
        confirmBriefing();
        engine().runFrames(2);
        ASSERT_NE(manager->ThisWeaponBehavior.get(), nullptr);
    }
    // The first body part of `who` with the tag ("headshot", "Flesh").
    static eng::GameObject* part(eng::GameObject& who, const char* tag)
    {
        eng::GameObject* found = nullptr;
        std::function<void(eng::GameObject&)> look = [&](eng::GameObject& o) {
            if (!found && &o != &who && o.compareTag(tag)) found = &o;
            for (auto& c : o.children()) look(*c);
        };
        look(who);
        return found;
    }
    static eng::GameObject* head(eng::GameObject& who) { return part(who, "headshot"); }
    // What the rifle records as its bullet lands on `part` after `metres` of flight.
    void landOn(eng::GameObject& part, float metres)
    {
        WeaponBehavior::ShotTrace& shot = manager->ThisWeaponBehavior->lastHit;
        const eng::Vec3 at = part.transform().position();
        shot.path = {at - eng::Vec3(0, 0, metres), at - eng::Vec3(0, 0, metres * 0.5f), at};
        shot.landedAt = engine().time().time();
        shot.hitObject = &part;
    }
};

struct WinCase {
    const char* what;
    int marksmanship, killCamera;
    bool tutorial;
    bool bulletKills;  // the rifle's last hit is on the one who dies
    bool plays;
};

class WinningShot : public KillCameraTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinningShot, RunsAsTheSettingsSayAndOnlyForTheBulletThatKilled)
{
    const WinCase c = GetParam();
    startAwp(c.marksmanship, c.killCamera);
    kill(*enemy(0));
    kill(*enemy(1));
    eng::GameObject& last = *enemy(2);
    ASSERT_NE(head(last), nullptr);
    // Otherwise the rifle's last hit was on one already dead, seconds ago: the kill came from elsewhere.
    landOn(c.bulletKills ? *head(last) : *head(*enemy(0)), 120.0f);
    if (!c.bulletKills) manager->ThisWeaponBehavior->lastHit.landedAt -= 5.0f;
    TutorialScript::isTutorial = c.tutorial;
    kill(last);
    EXPECT_TRUE(GameplayScript::isgameover) << c.what;
    EXPECT_EQ(cam().playing(), c.plays) << c.what;
    // Playing, the world waits for it; otherwise the completion has begun at half speed.
    EXPECT_FLOAT_EQ(timeScale(), c.plays ? 0.0f : 0.5f) << c.what;
    TutorialScript::isTutorial = false;
    if (c.plays) {
        ASSERT_TRUE(runUntil([&] { return !cam().playing(); }, 5.0)) << c.what;
        EXPECT_FLOAT_EQ(timeScale(), 0.5f) << c.what << ": the completion runs once it is back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WinningShot,
    ::testing::Values(WinCase{"realistic, as the marksmanship chooses", 1, -1, false, true, true},
                      WinCase{"arcade, as the marksmanship chooses", 0, -1, false, true, false},
                      WinCase{"arcade, turned on", 0, 0, false, true, true},
                      WinCase{"realistic, turned off", 1, 1, false, true, false},
                      WinCase{"realistic, during the tutorial", 1, -1, true, true, false},
                      WinCase{"realistic, the last kill not the bullet's", 1, -1, false, false, false}));

TEST_F(KillCameraTest, ALongHeadshotInARunningMissionWhenChosen)
{
    struct Case {
        const char* what;
        int option;      // KillCamHeadshot: 0 on
        bool onHead;
        float metres;
        bool plays;
    };
    for (const Case c : {Case{"a headshot at 150 m, chosen", 0, true, 150.0f, true},
                         Case{"a headshot at 150 m, not chosen", 1, true, 150.0f, false},
                         Case{"a headshot at 60 m", 0, true, 60.0f, false},
                         Case{"a body shot at 150 m", 0, false, 150.0f, false}}) {
        newGame();
        set(Keys::KillCamHeadshot, c.option);
        startAwp(1, -1);
        eng::GameObject& target = *enemy(0);
        eng::GameObject* hit = part(target, c.onHead ? "headshot" : "Flesh");
        ASSERT_NE(hit, nullptr) << c.what;
        landOn(*hit, c.metres);
        kill(target);
        engine().runFrames(1);
        EXPECT_FALSE(GameplayScript::isgameover) << c.what;
        EXPECT_EQ(cam().playing(), c.plays) << c.what;
        if (!c.plays) continue;
        EXPECT_FLOAT_EQ(timeScale(), 0.0f) << c.what;
        ASSERT_TRUE(runUntil([&] { return !cam().playing(); }, 5.0)) << c.what;
        EXPECT_FLOAT_EQ(timeScale(), 1.0f) << c.what << ": the mission goes on at full speed";
        EXPECT_TRUE(gameplay->playerInControl()) << c.what;
    }
}

} // namespace
