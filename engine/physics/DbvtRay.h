#pragma once
// Walks a Bullet dynamic tree along a ray, nearest box first, stopping at the
// limit the visitor lowers as it finds hits. Bullet's own walk goes to the end
// of the ray and allocates per call in thread-safe builds; this one reuses
// its stack and avoids unpredictable branches.
#include "engine/physics/RayVisitor.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class DbvtRay {
public:
    // `inverse` holds 1 / direction per axis (a huge value for 0).
    void cast(const btDbvt& tree, const btVector3& origin, const btVector3& inverse, float& limit,
              RayVisitor& visitor);

private:
    struct Entry {
        const btDbvtNode* node;
        float enter;
    };
    std::vector<Entry> stack_;
};

} // namespace eng
