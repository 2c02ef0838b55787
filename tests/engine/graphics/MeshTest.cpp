/*
 * Checks generated geometry by measuring it instead of comparing stored vertex lists. Each test
 * builds a mesh or a bounding box, then reads back its size, its normals or the facing of its
 * triangles. The winding count at the top is shared: shapes must score zero when fresh and again
 * after the builder has turned, scaled or mirrored them.
 */
#include "engine/graphics/MeshBuilder.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace eng;

// Every triangle must face the way its vertex normals point (clockwise from the front).
int trianglesFacingWrongWay(const Mesh& m)
{
    int wrong = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product of two edges points out of the side seen clockwise: corners (0,0,0),
        // (0,1,0), (1,0,0) give (0,0,-1). Its length is twice the triangle's area, which is why a
        // tiny length means a collapsed one.
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-6f) continue;  // pole triangles of spheres collapse
        // The sum need not be unit length because only the sign of the dot product counts; a
        // result of zero is wrong too.
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) <= 0.0f) ++wrong;
    }
    return wrong;
}

struct PrimitiveCase {
    const char* name;
    std::function<Mesh()> make;
    Vec3 size;
};

TEST(MeshTest, PrimitivesHaveTheirSizeValidIndicesAndOutwardWinding)
{
    const PrimitiveCase cases[] = {
        {"box", [] { return Mesh::box({2, 3, 4}); }, {2, 3, 4}},
        {"sphere", [] { return Mesh::sphere(); }, {1, 1, 1}},
        {"capsule", [] { return Mesh::capsule(); }, {1, 2, 1}},
        {"cylinder", [] { return Mesh::cylinder(); }, {1, 2, 1}},
        {"plane", [] { return Mesh::plane(10, 10, 4); }, {10, 0, 10}},
        {"cone", [] { return Mesh::cone(); }, {1, 1, 1}},
        {"wedge", [] { return Mesh::wedge({2, 1, 3}); }, {2, 1, 3}},
        {"quad", [] { return Mesh::quad(); }, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = c.make();
        EXPECT_TRUE(m.isValid());
        EXPECT_GT(m.triangleCount(), 0);
        Vec3 size = m.bounds().size();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(glm::length(m.bounds().center()), 0.0f, 1e-4f);
        EXPECT_EQ(trianglesFacingWrongWay(m), 0);
        for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(MeshTest, BoxFacesPointOutOfTheirSide)
{
    Mesh m = Mesh::box();
    // Works because the box is centred on the origin: on the +X side x is 0.5 and the normal is
    // (1,0,0), so the product is 0.5.
    for (size_t i = 0; i < m.positions.size(); ++i)
        EXPECT_GT(glm::dot(m.positions[i], m.normals[i]), 0.0f) << "vertex " << i;
}

TEST(MeshTest, BuilderOffsetsIndicesTransformsAndTints)
{
    Mesh part = Mesh::box();
    MeshBuilder b;
    b.add(part, Vec3(0), kIdentity, Vec3(1), Colors::Red);
    b.add(part, Vec3(10, 0, 0), Euler(0, 45, 0), Vec3(2), Color(0.5f, 0.5f, 0.5f, 1));
    Mesh m = b.build();
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(m.vertexCount(), part.vertexCount() * 2);
    EXPECT_EQ(m.triangleCount(), part.triangleCount() * 2);
    // The second copy's indices point into the second half.
    for (size_t i = part.indices.size(); i < m.indices.size(); ++i)
        EXPECT_GE(m.indices[i], uint32_t(part.vertexCount()));
    EXPECT_NEAR(m.bounds().min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(m.bounds().max.x, 10.0f + std::sqrt(2.0f), 1e-4f);  // a 2 m box turned 45 degrees
    EXPECT_EQ(m.colors.front(), Colors::Red);
    EXPECT_EQ(m.colors.back(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(trianglesFacingWrongWay(m), 0);
}

TEST(MeshTest, MirroringInTheBuilderKeepsTrianglesFacingOut)
{
    // A scale of -1 on one axis reverses the corner order of each triangle, so the count stays
    // zero only if the builder turns the order back.
    Mesh m = MeshBuilder().add(Mesh::cone(), Vec3(0), kIdentity, Vec3(-1, 1, 1)).build();
    EXPECT_EQ(trianglesFacingWrongWay(m), 0);
}

TEST(MeshTest, TransformedBoundsHoldTheRotatedBox)
{
    Bounds b = Bounds::fromCenterSize(Vec3(0), Vec3(2, 2, 2));
    // The rotation applies first and the shift second, so the centre lands at x 5 and is not swung
    // round the origin.
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) * glm::mat4_cast(Euler(0, 45, 0));
    Bounds t = b.transformed(m);
    EXPECT_NEAR(t.center().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t.size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(t.size().y, 2.0f, 1e-4f);
    EXPECT_TRUE(Bounds{}.empty());
    EXPECT_FALSE(Bounds{}.intersects(t));
}

} // namespace
