#pragma once
// A route: an ordered list of points. Authored as a list of nodes, or as the
// children of the object carrying the group when the list is empty.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

#include <vector>

class WaypointGroup : public eng::Behaviour {
    TM_COMPONENT(WaypointGroup, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::Transform>> wayPoints;

    // The route's points in world space, in order; gone nodes are skipped.
    std::vector<eng::Vec3> points() const;
    // The same into a buffer the caller keeps, so walkers need no allocation per frame.
    void points(std::vector<eng::Vec3>& out) const;
    int count() const;

    void reflect(eng::Reflector& r) override;
};
