#pragma once
// The index that casts walk: level geometry that has never moved sits in a
// packed static tree, everything else (bodies, colliders moved by their
// transforms, geometry added since the last build) in a Bullet dynamic tree.
// New still geometry waits in the dynamic tree until enough has gathered to
// rebuild the static one, so that spawning a few props costs no rebuild.
// Static leaves carry their object's user pointer as user data.
#include "engine/physics/DbvtRay.h"
#include "engine/physics/QueryEntry.h"
#include "engine/physics/StaticTree.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class QueryIndex {
public:
    QueryIndex() = default;
    ~QueryIndex();
    QueryIndex(const QueryIndex&) = delete;
    QueryIndex& operator=(const QueryIndex&) = delete;

    // `still`: geometry expected to stay put, a candidate for the static tree.
    void insert(QueryEntry& e, const btCollisionObject& object, bool still);
    // The object moved or changed shape; a static entry leaves the static tree for good.
    void update(QueryEntry& e);
    void remove(QueryEntry& e);
    bool contains(const QueryEntry& e) const { return e.object != nullptr; }

    // Rebuilds the static tree when enough waits to join it or enough of it
    // has gone. Casts call it first.
    void refresh();
    // `direction` is a unit vector.
    void cast(const btVector3& origin, const btVector3& direction, float& limit, RayVisitor& visitor);

private:
    void rebuildStatic();
    static btDbvtVolume boxOf(const btCollisionObject& object);

    StaticTree static_;
    std::vector<QueryEntry*> staticEntries_;  // by slot; nullptr once gone
    int staticLive_ = 0;
    std::vector<QueryEntry*> waiting_;        // still geometry in the dynamic tree
    btDbvt dynamic_;
    DbvtRay ray_;
};

} // namespace eng
