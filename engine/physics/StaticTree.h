#pragma once
// A packed four-way box tree over the colliders that stay where they are
// (level geometry), built in one go. Each node holds its four children's
// boxes side by side, so one node test checks four boxes with one pass of
// vector arithmetic, and the whole tree sits in a few contiguous cache lines
// per level. A ray cast against a level spends most of its time here.
#include "engine/physics/RayVisitor.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace eng {

class StaticTree {
public:
    struct Item {
        btVector3 min, max;
        const btCollisionObject* object;
    };

    // Replaces the contents; item i lands in slot i.
    void build(const std::vector<Item>& items);
    void clear();
    // Leaves a slot out of future casts.
    void remove(int slot) { leaves_[size_t(slot)] = nullptr; }
    int slotCount() const { return static_cast<int>(leaves_.size()); }

    // `inverse` holds 1 / direction per axis (a huge value for 0).
    void cast(const btVector3& origin, const btVector3& inverse, float& limit, RayVisitor& visitor);

private:
    struct alignas(16) Node {
        float bounds[6][4];  // rows: min x, y, z, max x, y, z; one column per child
        int32_t child[4];  // node index, or ~slot for a leaf
        int32_t used;      // bit i: child i exists
    };
    struct Entry {
        int32_t ref;  // node index, or ~slot
        float enter;
    };

    int32_t buildNode(int* first, int count, int depth);
    void setChild(Node& node, int lane, int32_t ref, const int* first, int count) const;

    std::vector<Node> nodes_;
    std::vector<const btCollisionObject*> leaves_;
    std::vector<Item> items_;  // during a build
    std::vector<Entry> stack_;
    int depth_ = 0;
};

} // namespace eng
