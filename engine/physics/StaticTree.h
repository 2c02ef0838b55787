#pragma once
// A packed four-way box tree over the colliders that stay where they are
// (level geometry), built in one go. Each node holds its four children's
// boxes side by side, so one node test checks four boxes with one pass of
// vector arithmetic; the leaves hold their shapes inline, in tree order, so
// that testing one touches no other memory. A ray cast against a level
// spends most of its time here.
#include "engine/physics/RayVisitor.h"
#include "engine/physics/ShapeRaycast.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace eng {

class StaticTree {
public:
    struct Item {
        btVector3 min, max;
        RayShape shape;
        const void* user;  // handed back to the visitor
    };

    // Replaces the contents; item i lands in slot i.
    void build(const std::vector<Item>& items);
    void clear();
    // Leaves a slot out of future casts.
    void remove(int slot) { leaves_[size_t(slotLeaf_[size_t(slot)])].user = nullptr; }
    int slotCount() const { return static_cast<int>(slotLeaf_.size()); }

    // `inverse` holds 1 / direction per axis (a huge value for 0).
    void cast(const btVector3& origin, const btVector3& inverse, float& limit, RayVisitor& visitor);

private:
    struct alignas(64) Node {  // two whole cache lines
        float bounds[6][4];  // rows: min x, y, z, max x, y, z; one column per child
        int32_t child[4];  // node index, or ~leaf index
        int32_t used;      // bit i: child i exists
    };
    struct Entry {
        int32_t ref;  // node index, or ~leaf
        float enter;
    };
    struct Leaf {
        RayShape shape;
        const void* user;  // nullptr once removed
    };

    int32_t buildNode(int* first, int count, int depth);
    void setChild(Node& node, int lane, int32_t ref, const int* first, int count) const;

    std::vector<Node> nodes_;
    std::vector<Leaf> leaves_;   // in the order the walk meets them
    std::vector<int> slotLeaf_;  // slot -> leaf
    std::vector<Item> items_;  // during a build
    std::vector<Entry> stack_;
    int depth_ = 0;
};

} // namespace eng
