/*
 * Checks the odds and the effect of shots fired by a soldier's gun. One test compares hit counts
 * over many shots at two distances, and the other makes hits certain in order to check the damage,
 * the pause between shots and the end of the mission.
 */
#include "KitFixture.h"

#include "game/kit/NPCAttack.h"

using namespace kittest;

namespace {

class NPCAttackTest : public KitFixture {};

TEST_F(NPCAttackTest, ShotsFromFarMissMoreOftenThanShotsFromNear)
{
    eng::GameObject& shooter = soldier("Guard", {0, 0, 0});
    eng::GameObject& nearMark = scene().createObject("Near");
    nearMark.transform().setPosition({0, 1.5f, 8});
    eng::GameObject& farMark = scene().createObject("Far");
    farMark.transform().setPosition({0, 1.5f, 140});
    run(0.05);
    NPCAttack& gun = *shooter.getComponent<NPCAttack>();

    auto hitsAt = [&](eng::GameObject& mark) {
        const int before = gun.shotsHit;
        // The last argument lets a shot go off without waiting for the gun to cycle, so 300 can be
        // fired without advancing time.
        for (int i = 0; i < 300; ++i) gun.Fire(mark, mark.transform().position(), true);
        return gun.shotsHit - before;
    };
    const int nearHits = hitsAt(nearMark);
    const int farHits = hitsAt(farMark);
    EXPECT_EQ(gun.shotsFired, 600);
    // Hits are random, so the bounds are loose: over two thirds of 300 when near, under a fifth
    // when far.
    EXPECT_GT(nearHits, 200);
    EXPECT_LT(farHits, 60);
    EXPECT_GT(gun.hitChance(8.0f), gun.hitChance(140.0f));
}

TEST_F(NPCAttackTest, AHitHurtsThePlayerByTheGunsDamageUntilTheMissionIsOver)
{
    eng::GameObject& shooter = soldier("Guard", {0, 0, 0});
    PlayerRig& p = player({0, 0, 2});
    run(0.05);
    NPCAttack& gun = *shooter.getComponent<NPCAttack>();
    // A chance of 1 at both ends makes a hit certain at any distance, so the player must drop from
    // 100 to exactly 93.
    gun.hitChanceNear = gun.hitChanceFar = 1.0f;
    gun.damage = 7.0f;
    auto& fps = *p.player->getComponent<FPSPlayer>();
    EXPECT_TRUE(gun.Fire(*p.player, p.mainCamera->transform().position()));
    EXPECT_FLOAT_EQ(fps.hitPoints, 93.0f);
    EXPECT_FALSE(gun.Fire(*p.player, p.mainCamera->transform().position()));  // still cycling
    KitGameplay::isgameover = true;
    // The shot itself still succeeds after the mission ends, but it must no longer take health.
    EXPECT_TRUE(gun.Fire(*p.player, p.mainCamera->transform().position(), true));
    EXPECT_FLOAT_EQ(fps.hitPoints, 93.0f);
}

} // namespace
