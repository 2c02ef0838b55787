/*
 * Walks both broadphase trees depth first with one explicit stack and one limit shared with the
 * visitor. A visit that lowers the limit prunes boxes twice: when children are pushed and again
 * when an entry is popped. The stack is a member so its capacity survives between casts, which
 * means a visitor must not start another cast on the same object, and threads must not share one.
 */
#include "engine/physics/BroadphaseRay.h"

#include <algorithm>

namespace eng {

namespace {

// Slab test of the box against the ray, clipped to [0, limit].
inline bool enterBox(const btDbvtVolume& box, const btVector3& o, const btVector3& inv, float limit, float& t)
{
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    float x1 = (lo.x() - o.x()) * inv.x(), x2 = (hi.x() - o.x()) * inv.x();
    float y1 = (lo.y() - o.y()) * inv.y(), y2 = (hi.y() - o.y()) * inv.y();
    float z1 = (lo.z() - o.z()) * inv.z(), z2 = (hi.z() - o.z()) * inv.z();
    // The 0 makes a ray that starts inside the box enter at distance 0, and rejects boxes wholly
    // behind the origin, whose leave distance is negative.
    float enter = std::max({std::min(x1, x2), std::min(y1, y2), std::min(z1, z2), 0.0f});
    float leave = std::min({std::max(x1, x2), std::max(y1, y2), std::max(z1, z2), limit});
    t = enter;
    return enter <= leave;
}

} // namespace

void BroadphaseRay::cast(const btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& direction,
                         float& limit, Visitor& visitor)
{
    // A huge finite inverse keeps 0 * inverse from turning into NaN.
    btVector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = direction[i] == 0.0f ? 1e30f : 1.0f / direction[i];

    stack_.clear();
    auto pushPair = [&](const btDbvtNode* a, const btDbvtNode* b) {
        float ta = 0.0f, tb = 0.0f;
        bool ha = a && enterBox(a->volume, origin, inv, limit, ta);
        bool hb = b && enterBox(b->volume, origin, inv, limit, tb);
        // The nearer box goes on top so it is opened first.
        if (ha && hb) {
            if (ta <= tb) {
                stack_.push_back({b, tb});
                stack_.push_back({a, ta});
            } else {
                stack_.push_back({a, ta});
                stack_.push_back({b, tb});
            }
        } else if (ha) {
            stack_.push_back({a, ta});
        } else if (hb) {
            stack_.push_back({b, tb});
        }
    };
    // Bullet keeps moving proxies in the first tree and settled ones in the second. Either root is
    // null while its tree is empty, which pushPair accepts.
    pushPair(broadphase.m_sets[0].m_root, broadphase.m_sets[1].m_root);
    while (!stack_.empty()) {
        Entry e = stack_.back();
        stack_.pop_back();
        // The limit may have dropped since the push: an entry at 8 is skipped after a hit at 5.
        // The walk goes on, because entries further down the stack can be nearer.
        if (e.enter > limit) continue;
        const btDbvtNode* node = e.node;
        if (node->isleaf()) {
            const auto* proxy = static_cast<const btDbvtProxy*>(node->data);
            visitor.visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject), limit);
        } else {
            pushPair(node->childs[0], node->childs[1]);
        }
    }
}

} // namespace eng
