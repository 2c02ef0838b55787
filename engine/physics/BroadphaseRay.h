#pragma once
// Walks the leaves of Bullet's broadphase trees along a ray, nearest box
// first, and stops at the current limit, which the visitor lowers as it finds
// hits. Bullet's own walk goes to the end of the ray and allocates per call
// in thread-safe builds; this one reuses its stack.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class BroadphaseRay {
public:
    class Visitor {
    public:
        // A leaf whose box the ray enters before `limit`; may lower `limit`.
        virtual void visit(const btCollisionObject& object, float& limit) = 0;

    protected:
        ~Visitor() = default;
    };

    // `direction` is a unit vector; limit is the distance to stop at.
    void cast(const btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& direction,
              float& limit, Visitor& visitor);

private:
    struct Entry {
        const btDbvtNode* node;
        float enter;
    };
    std::vector<Entry> stack_;
};

} // namespace eng
