#include "game/kit/WaypointGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

std::vector<eng::Vec3> WaypointGroup::points() const
{
    std::vector<eng::Vec3> out;
    if (!wayPoints.empty()) {
        for (const auto& p : wayPoints)
            if (p) out.push_back(p->position());
        return out;
    }
    const eng::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.child(i)->position());
    return out;
}

int WaypointGroup::count() const { return static_cast<int>(points().size()); }

void WaypointGroup::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("wayPoints", wayPoints);
}
