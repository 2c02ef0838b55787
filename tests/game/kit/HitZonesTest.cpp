/*
 * Checks that a character's hit zones stay with the bones they cover while it breathes, cowers, is
 * saved and loaded, or is copied. Zones and bones live in separate branches of the character,
 * joined by a list of links, so a zone has to be moved by code rather than by its parent. The
 * tests compare world positions of head bone and head zone, and fire rays to confirm that the
 * physics world agrees. The save and copy tests also check that links point inside the new
 * character.
 */
#include "KitFixture.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Log.h"
#include "engine/graphics/GraphicsAssets.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/HitZones.h"
#include "game/kit/LocationDamage.h"

using namespace kittest;

namespace {

class HitZonesTest : public KitFixture {
protected:
    // Installs animation, then builds one unarmed soldier 10 units away, turned to face the origin
    // where the test rays start.
    HitZonesTest()
    {
        engine.emplaceSystem<eng::AnimationSystem>(engine, eng::GraphicsAssets::defaultContentRoot());
        SoldierOptions o;
        o.name = "Hostage";
        o.armed = false;
        o.position = {0, 0, 10};
        o.yaw = 180.0f;
        hostage = &buildSoldier(scene(), o);
        // A sight range of zero gives the brain no reach to spot anyone, so pose changes come from
        // the tests.
        hostage->getComponent<AI>()->sightRange = 0.0f;
        head = hostage->transform().find("Body/Hips/Spine/Head");
        headZone = hostage->transform().find(std::string("HitZones/") + kHeadPart);
    }
    // What a shot along +Z at this height hits first, by name.
    std::string shotAt(float height)
    {
        // Counts just colliders on layer 13 and ignores triggers. The range of 50 easily covers
        // the 10 units to the hostage.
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
        // An exact comparison is intended here: it counts placements, however small, and 240
        // frames may contain at most 8.
        if (headZone->localPosition() != last) ++moves;
        last = headZone->localPosition();
        // The zone may lag the bone between placements, but by less than 0.03 units in each frame.
        ASSERT_LT(eng::Distance(head->position(), headZone->position()), 0.03f) << "frame " << i;
    }
    EXPECT_LE(moves, 8);
    // Aims a little above the zone's origin. The same height is used again after the pose change,
    // when the shot must pass over the lowered head.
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

TEST_F(HitZonesTest, ASoldierWrittenToASceneFileAndReadBackKeepsItsZonesLinked)
{
    const std::string text = eng::SceneWriter::writeScene(scene()).dump(1);

    // The loaded scene gets its own registry and engine, so a link cannot appear to work by
    // reaching the original soldier. The registry is declared first because the engine is built
    // from it.
    eng::TypeRegistry loadedTypes;
    eng::Engine loaded(withTypes(loadedTypes), 5);
    loaded.emplaceSystem<eng::PhysicsWorld>(loaded);
    loaded.emplaceSystem<eng::AnimationSystem>(loaded, eng::GraphicsAssets::defaultContentRoot());
    loaded.emplaceSystem<eng::ContentLibrary>().addText(eng::ContentLibrary::sceneFile("Soldier"), text);
    eng::registerSceneFiles(loaded, {"Soldier"});
    eng::LogCapture log;
    // The error count is shared by the process, so the load is judged by the difference from this
    // value rather than by zero.
    const int errors = eng::loggedErrorCount();
    ASSERT_TRUE(loaded.scenes().load("Soldier"));
    loaded.runFrames(2);
    EXPECT_EQ(eng::loggedErrorCount(), errors) << log.text();

    eng::GameObject* copy = loaded.activeScene().findByName("Hostage", true);
    ASSERT_NE(copy, nullptr);
    auto* zones = copy->getComponent<HitZones>();
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->links.size(), 6u);
    // A link read back must be filled in at both ends and lead to objects below the loaded copy.
    for (const HitZoneLink& link : zones->links) {
        ASSERT_TRUE(link.bone && link.zone);
        EXPECT_TRUE(link.bone->isChildOf(copy->transform()));
        EXPECT_TRUE(link.zone->isChildOf(*copy->transform().find("HitZones")));
    }
    eng::Transform* zone = copy->transform().find(std::string("HitZones/") + kHeadPart);
    ASSERT_NE(zone, nullptr);
    auto* part = zone->gameObject().getComponent<LocationDamage>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->CharacterDamageComponent.get(), copy->getComponent<CharacterDamage>());
    part->ApplyDamage(10.0f, {0, 0, 1}, {0, 1.6f, 0}, nullptr, true, false);
    // 10 on the head costs 40 of 100, so the reloaded part reaches the right health and kept its
    // multiplier.
    EXPECT_FLOAT_EQ(copy->getComponent<CharacterDamage>()->hitPoints, 60.0f);
}

TEST_F(HitZonesTest, ACopyMadeInTheLevelFollowsItsOwnBones)
{
    // Copying must redirect each link to the matching object in the copy. Links left on the
    // original would make the copy's zones follow the wrong bones.
    eng::GameObject& copy = engine.instantiate(*hostage, {5, 0, 10}, eng::kIdentity);
    auto* zones = copy.getComponent<HitZones>();
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->links.size(), 6u);
    for (const HitZoneLink& link : zones->links) {
        ASSERT_TRUE(link.bone && link.zone);
        EXPECT_TRUE(link.bone->isChildOf(copy.transform()));
        EXPECT_TRUE(link.zone->isChildOf(copy.transform()));
    }
    copy.getComponent<eng::Animator>()->setBool("Terrified", true);
    run(1.0);
    eng::Transform* zone = copy.transform().find(std::string("HitZones/") + kHeadPart);
    EXPECT_LT(eng::Distance(copy.transform().find("Body/Hips/Spine/Head")->position(), zone->position()), 0.03f);
    // Just the copy was told to cower, so the original's zone must stay at least 0.3 higher.
    EXPECT_GT(headZone->position().y, zone->position().y + 0.3f) << "the original still stands";
}

} // namespace
