#include "engine/physics/DbvtRay.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

constexpr float kMiss = std::numeric_limits<float>::infinity();

// Distance at which the ray enters the box, or kMiss if it misses it before `limit`.
inline float enterBox(const btDbvtVolume& box, const btVector3& o, const btVector3& inv, float limit)
{
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    float x1 = (lo.x() - o.x()) * inv.x(), x2 = (hi.x() - o.x()) * inv.x();
    float y1 = (lo.y() - o.y()) * inv.y(), y2 = (hi.y() - o.y()) * inv.y();
    float z1 = (lo.z() - o.z()) * inv.z(), z2 = (hi.z() - o.z()) * inv.z();
    float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    float leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
    return enter <= leave ? enter : kMiss;
}

} // namespace

void DbvtRay::cast(const btDbvt& tree, const btVector3& origin, const btVector3& inverse, float& limit,
                   RayVisitor& visitor)
{
    if (!tree.m_root) return;
    // Both children are written and the top advances by the number the ray
    // enters, the nearer one on top; the stack always has room for two more.
    size_t top = 0;
    auto pushPair = [&](const btDbvtNode* a, const btDbvtNode* b) {
        if (stack_.size() < top + 2) stack_.resize(top + 64);
        float ta = enterBox(a->volume, origin, inverse, limit);
        float tb = enterBox(b->volume, origin, inverse, limit);
        bool aNear = ta <= tb;
        Entry nearer = aNear ? Entry{a, ta} : Entry{b, tb};
        Entry farther = aNear ? Entry{b, tb} : Entry{a, ta};
        size_t count = size_t(ta != kMiss) + size_t(tb != kMiss);
        stack_[top] = farther;
        stack_[top + (count == 2)] = nearer;
        top += count;
    };
    if (stack_.size() < 2) stack_.resize(64);
    float rootEnter = enterBox(tree.m_root->volume, origin, inverse, limit);
    if (rootEnter == kMiss) return;
    stack_[top++] = {tree.m_root, rootEnter};
    while (top > 0) {
        Entry e = stack_[--top];
        if (e.enter > limit) continue;
        const btDbvtNode* node = e.node;
        if (node->isinternal()) {
            pushPair(node->childs[0], node->childs[1]);
        } else {
            visitor.visit(*static_cast<const btCollisionObject*>(node->data), limit);
        }
    }
}

} // namespace eng
