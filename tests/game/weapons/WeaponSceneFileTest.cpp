// The weapon holder as the content generator ships it: written to the scene
// format, read back into a fresh engine, and still working.
#include "game/weapons/WeaponRig.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Log.h"
#include "game/kit/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

// Two engines run in turn and only the JSON text passes between them, so whatever the second one
// finds must have come through the scene format.
TEST(WeaponSceneFileTest, HolderWrittenAndReadBackDrawsAndFires)
{
    std::string text;
    {
        // Stops after one frame, so the scene is written close to its built state. The inner scope
        // destroys this engine, and resets the game statics, before the second engine starts.
        WeaponRig built(1, /*pastLevelStart*/ false);
        text = eng::SceneWriter::writeScene(built.engine.activeScene()).dump(1);
    }

    eng::TypeRegistry types;
    // The same registrations as the rig, including its two recording classes, since the written
    // scene contains components of those types.
    WeaponRig::withTypes(types);
    eng::Engine engine(types, 7);
    const auto content = eng::GraphicsAssets::defaultContentRoot();
    engine.emplaceSystem<eng::PhysicsWorld>(engine);
    engine.emplaceSystem<eng::AnimationSystem>(engine, content);
    engine.emplaceSystem<eng::AudioSystem>(engine, content);
    auto& prefs = engine.emplaceSystem<eng::PrefsSystem>(engine.time());
    auto& input = engine.emplaceSystem<eng::Input>(engine.time());
    engine.emplaceSystem<eng::VirtualInput>(engine.time(), &input);
    // The text is stored under the path derived from "Weapons", the name that load() asks for
    // below.
    engine.emplaceSystem<eng::ContentLibrary>().addText(eng::ContentLibrary::sceneFile("Weapons"), text);
    WeaponModels::registerAssets(engine);
    eng::registerSceneFiles(engine, {"Weapons"});

    eng::LogCapture log;
    // Baseline from before the load; it is compared after the first frame and again after the
    // shot.
    const int errors = eng::loggedErrorCount();
    ASSERT_TRUE(engine.scenes().load("Weapons"));
    engine.runFrames(1);
    EXPECT_EQ(eng::loggedErrorCount(), errors) << log.text();

    // No WeaponRig constructor runs for this engine, so the shared statics are set by hand.
    weapontest::resetSharedState();
    PlayerWeapons* inv = engine.findObjectOfType<PlayerWeapons>();
    ASSERT_NE(inv, nullptr);
    ASSERT_EQ(inv->weaponOrder.size(), 9u);
    WeaponBehavior& rifle = *inv->behaviourAt(RifleCatalogue::weaponIndex(2));
    // These links point at other objects, so they show that references survive the round trip, not
    // just plain values.
    ASSERT_TRUE(rifle.weaponMesh);
    EXPECT_EQ(rifle.weaponMesh->name(), "Mesh");
    ASSERT_TRUE(rifle.muzzleFlash);
    ASSERT_TRUE(rifle.shellEjectPosition);
    ASSERT_TRUE(rifle.muzzleSmokeParticles);
    ASSERT_TRUE(rifle.weaponDropObj);
    EXPECT_EQ(rifle.fireSnd.path, RifleCatalogue::rifle(2).fireSound());
    ObjectPool* pool = engine.findObjectOfType<ObjectPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->objRegistry.size(), 3u);

    Keys::GunSelected.set(prefs.store(), 2);
    // Gets past the level's first 2 s, when timed draws start to count.
    engine.runSeconds(2.5);
    auto* camera = engine.find("Player/MainCamera");
    ASSERT_NE(camera, nullptr);
    inv->GunLoadOkClick();
    // A fixed wait for the draw to finish, in place of the rig's drawRifle.
    engine.runSeconds(2.5);
    EXPECT_EQ(inv->CurrentWeaponBehaviorComponent.get(), &rifle);
    const int left = rifle.bulletsLeft;
    // Called directly, with no button input; the round is spent before the call returns.
    rifle.Fire();
    EXPECT_EQ(rifle.bulletsLeft, left - 1);
    engine.runSeconds(1.0);
    // One second after the shot its single shell is still out of the pool.
    EXPECT_EQ(pool->activeCount(WeaponModels::kShellPool), 1);
    EXPECT_EQ(eng::loggedErrorCount(), errors) << log.text();
}

} // namespace
