/*
 * Turns a route's nodes, or the object's children if no nodes are listed, into world positions
 * read afresh on each call.
 */
#include "game/kit/WaypointGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

std::vector<eng::Vec3> WaypointGroup::points() const
{
    std::vector<eng::Vec3> out;
    points(out);
    return out;
}

void WaypointGroup::points(std::vector<eng::Vec3>& out) const
{
    out.clear();
    // A list whose nodes are all gone yields an empty route; it doesn't fall back to the children.
    if (!wayPoints.empty()) {
        for (const auto& p : wayPoints)
            if (p) out.push_back(p->position());
        return;
    }
    const eng::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.child(i)->position());
}

// Follows the same choice as points, so the two agree on the number.
int WaypointGroup::count() const
{
    if (wayPoints.empty()) return transform().childCount();
    int n = 0;
    for (const auto& p : wayPoints)
        if (p) ++n;
    return n;
}

void WaypointGroup::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("wayPoints", wayPoints);
}
