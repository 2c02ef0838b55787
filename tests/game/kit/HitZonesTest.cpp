#include "KitFixture.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/GraphicsAssets.h"
#include "game/kit/AI.h"
#include "game/kit/HitZones.h"

using namespace kittest;

namespace {

class HitZonesTest : public KitFixture {
protected:
    HitZonesTest()
    {
        engine.emplaceSystem<eng::AnimationSystem>(engine, eng::GraphicsAssets::defaultContentRoot());
        SoldierOptions o;
        o.name = "Hostage";
        o.armed = false;
        o.position = {0, 0, 10};
        o.yaw = 180.0f;
        hostage = &buildSoldier(scene(), o);
        hostage->getComponent<AI>()->sightRange = 0.0f;
        head = hostage->transform().find("Body/Hips/Spine/Head");
        headZone = hostage->transform().find(std::string("HitZones/") + kHeadPart);
    }
    // What a shot along +Z at this height hits first, by name.
    std::string shotAt(float height)
    {
        auto hit = physics->raycast({0, height, 0}, {0, 0, 1}, 50.0f, eng::LayerMask(1u << 13), eng::HitTriggers::Ignore);
        return hit && hit->gameObject() ? hit->gameObject()->name() : std::string("nothing");
    }

    eng::GameObject* hostage = nullptr;
    eng::Transform* head = nullptr;
    eng::Transform* headZone = nullptr;
};

TEST_F(HitZonesTest, AZoneBarelyMovesThroughTheIdleBreathAndFollowsItsBoneIntoANewPose)
{
    ASSERT_TRUE(head && headZone);
    run(0.5);
    // A whole breath (4 s): the zone is placed now and then, not every frame.
    int moves = 0;
    eng::Vec3 last = headZone->localPosition();
    for (int i = 0; i < 240; ++i) {
        run(1.0 / 60.0);
        if (headZone->localPosition() != last) ++moves;
        last = headZone->localPosition();
        ASSERT_LT(eng::Distance(head->position(), headZone->position()), 0.03f) << "frame " << i;
    }
    EXPECT_LE(moves, 8);
    const float headHeight = headZone->position().y + 0.1f;
    EXPECT_EQ(shotAt(headHeight), kHeadPart);

    // Cowering: the head goes down and the zone with it, in the physics world too.
    hostage->getComponent<eng::Animator>()->setBool("Terrified", true);
    run(1.0);
    EXPECT_LT(headZone->position().y, headHeight - 0.3f);
    EXPECT_LT(eng::Distance(head->position(), headZone->position()), 0.03f);
    EXPECT_EQ(shotAt(headHeight), "nothing");
    EXPECT_EQ(shotAt(headZone->position().y + 0.1f), kHeadPart);
}

} // namespace
