/*
 * Checks that three ways of bringing objects into a scene or placing them keep their state exact.
 * A scene loaded over several frames stays out of sight until it may activate, a cloned object
 * points at its own parts and not at those of its template, and a transform's world pose follows
 * its parents. Scene loads need ticks to advance, while clones and transforms can be read straight
 * after the call that changes them.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <random>

using namespace coretest;
using eng::Engine;

namespace {

// Builds ten objects, one per step.
class SlowBuilder : public eng::SceneBuilder {
public:
    int made = 0;
    // The return value is the progress so far, and reaching 1 ends the build. The first call makes
    // Obj0 and returns 0.1; the tenth makes Obj9 and returns 1.
    float step(eng::Scene& scene) override
    {
        scene.createObject("Obj" + std::to_string(made++));
        return made / 10.0f;
    }
};

} // namespace

TEST(SceneLoad, AsyncLoadReportsRisingProgressAndHoldsActivation)
{
    Engine engine(testTypes());
    // A builder with no function gives an empty scene. "Boot" takes build index 0 and "Big" index
    // 1, in the order they are added.
    engine.scenes().addToBuild("Boot", [](Engine&) { return std::make_unique<eng::FunctionSceneBuilder>(nullptr); });
    engine.scenes().addToBuild("Big", [](Engine&) { return std::make_unique<SlowBuilder>(); });
    engine.scenes().load("Boot");
    engine.tick(1.0 / 60);
    ASSERT_EQ(engine.activeScene().name(), "Boot");

    auto op = engine.scenes().loadAsync("Big");
    // This has to be set before the first tick after the request, or the scene could go live as
    // soon as it is built.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // Thirty ticks are more than the ten steps need, so the later samples show the load waiting.
    for (int i = 0; i < 30; ++i) {
        engine.tick(1.0 / 60);
        seen.push_back(op->progress());
    }
    EXPECT_LT(seen.front(), 0.2f);
    // is_sorted accepts equal neighbours, which the run of samples at the end needs: progress
    // stands at 0.9 while activation is held.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Boot") << "held until activation is allowed";
    EXPECT_EQ(engine.find("Obj0"), nullptr) << "objects of a held scene are not live";

    op->allowSceneActivation = true;
    engine.tick(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "Big");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_NE(engine.find("Obj9"), nullptr);
    // The level clock starts again when the scene goes live, not when the load was requested.
    EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST(Instantiate, DeepCloneRemapsInternalReferencesAndKeepsExternalOnes)
{
    Engine engine(testTypes());
    auto& scene = engine.activeScene();
    auto& outside = scene.createObject("Outside");
    auto& tmpl = scene.createObject("Template");
    tmpl.setTag("Enemy");
    tmpl.setLayer(13);
    auto& head = scene.createObject("Head", &tmpl.transform());
    head.transform().setLocalPosition({0, 1.7f, 0});
    auto& rootLink = tmpl.addComponent<Linker>();
    auto& headLink = head.addComponent<Linker>();
    rootLink.other = &head;          // inside: remapped
    rootLink.peer = &headLink;       // inside: remapped
    headLink.other = &outside;       // outside: kept
    rootLink.count = 5;
    rootLink.values = {1, 2, 3};

    auto& copy = engine.instantiate(tmpl, eng::Vec3(10, 0, 0), eng::kIdentity);
    auto* copyLink = copy.getComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    auto* copyHead = copy.transform().child(0);
    ASSERT_NE(copyHead, nullptr);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer(), 13);
    // The references are compared with the clone's own head, found through its transform. A plain
    // copy of the fields would still point into the template.
    EXPECT_EQ(copyLink->other.get(), &copyHead->gameObject());
    EXPECT_EQ(copyLink->peer.get(), copyHead->gameObject().getComponent<Linker>());
    EXPECT_EQ(copyHead->gameObject().getComponent<Linker>()->other.get(), &outside);
    EXPECT_EQ(copyLink->count, 5);
    EXPECT_EQ(copyLink->values, (std::vector<float>{1, 2, 3}));
    // The head is 1.7 above the root and the clone is placed at x = 10 without rotation, so the
    // head ends up at (10, 1.7, 0).
    EXPECT_NEAR(copyHead->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(copyHead->position().y, 1.7f, 1e-5f);
    // No tick has run since the clone was made: instantiate itself wakes it.
    EXPECT_TRUE(copyLink->isAwake());

    // The original is untouched and the clone lives on its own.
    EXPECT_EQ(rootLink.other.get(), &head);
    // With the template gone, a reference left pointing at its head would now read empty, so this
    // checks the remapping a second time.
    engine.destroy(tmpl);
    engine.tick(1.0 / 60);
    EXPECT_TRUE(copyLink->other);
    // The head's peer was never set, and cloning leaves it unset.
    EXPECT_FALSE(copyHead->gameObject().getComponent<Linker>()->peer);
}

TEST(TransformMath, WorldFollowsParentAndEulerConventions)
{
    Engine engine(testTypes());
    auto& scene = engine.activeScene();
    auto& parent = scene.createObject("P");
    auto& child = scene.createObject("C", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    parent.transform().setEulerAngles({0, 90, 0});  // yaw right
    // Turning right by 90 degrees carries the child's offset from +z to +x, so (0, 0, 1) becomes
    // (1, 0, 0).
    EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().z, 0.0f, 1e-5f);
    parent.transform().setPosition({0, 5, 0});
    // The child's position was read before the parent moved, so a world pose kept from then would
    // fail here.
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-5f);
    // Positive pitch tilts forward down; angles read back in [0, 360).
    parent.transform().setEulerAngles({30, 0, 0});
    EXPECT_LT(parent.transform().forward().y, 0.0f);
    parent.transform().setEulerAngles({-10, 200, 5});
    auto e = parent.transform().eulerAngles();
    // The pitch of -10 comes back as 350, the same angle in the range from 0 up to 360.
    EXPECT_NEAR(e.x, 350.0f, 1e-3f);
    EXPECT_NEAR(e.y, 200.0f, 1e-3f);
    EXPECT_NEAR(e.z, 5.0f, 1e-3f);
    // Re-parenting keeps the world pose.
    auto before = child.transform().position();
    // The true asks for the world pose to be kept, which means that the local values have to
    // change.
    child.transform().setParent(nullptr, true);
    EXPECT_NEAR(glm::length(child.transform().position() - before), 0.0f, 1e-4f);
}

// The world matrix is built without general matrix products; it must equal
// the product translate * rotate * scale composed down the hierarchy to the
// last bit, or simulations would drift from what they were.
TEST(TransformMath, WorldMatrixIsTheComposedProductToTheBit)
{
    Engine engine(testTypes());
    auto& scene = engine.activeScene();
    // The seed is fixed, but C++ leaves the order of the draws inside one argument list open. The
    // numbers may differ between compilers; both sides of the comparison use the same ones.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-4.0f, 4.0f);
    eng::Transform* parent = nullptr;
    eng::Mat4 expected(1.0f);
    for (int depth = 0; depth < 5; ++depth) {
        auto& t = scene.createObject("N" + std::to_string(depth), parent).transform();
        const eng::Vec3 p(u(rng), u(rng), u(rng));
        const eng::Quat q = glm::normalize(eng::Quat(u(rng), u(rng), u(rng), u(rng)));
        // Two special cases are forced: a flat y axis at depth 2, which makes the matrix singular
        // from there down, and a mirrored z axis at depth 3.
        const eng::Vec3 s(u(rng), depth == 2 ? 0.0f : u(rng), depth == 3 ? -1.0f : u(rng));
        t.setLocalPosition(p);
        t.setLocalRotation(q);
        t.setLocalScale(s);
        // The brackets matter. Float products round, so grouping them otherwise could change the
        // last bits: the local matrix is composed first and then put under the parent's. The
        // rotation is read back from the transform, so the product uses what is stored there.
        expected = expected * (glm::translate(eng::Mat4(1.0f), p) * glm::mat4_cast(t.localRotation()) *
                               glm::scale(eng::Mat4(1.0f), s));
        const eng::Mat4& got = t.localToWorld();
        // glm matrices are indexed by column first, then row. The comparison has no tolerance.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_EQ(got[c][r], expected[c][r]) << "depth " << depth << " [" << c << "][" << r << "]";
        parent = &t;
    }
}
