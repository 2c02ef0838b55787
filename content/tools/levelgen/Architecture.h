#pragma once
// Building blocks of the environments: building shells (four facade walls,
// a flat roof, parapet, cornice and plinth), ground tiles that meet without
// overlapping (coplanar surfaces flicker at sniper ranges), fences, walls and
// a distant skyline that gives the scenes their scale.
#include "Geometry.h"

#include <string>

struct BuildingStyle {
    Surface facade = Surface::FacadePlaster;
    eng::Color wall{1, 1, 1, 1};
    Surface roof = Surface::Roof;
    eng::Color roofTint{0.75f, 0.74f, 0.72f, 1.0f};
    eng::Color trim{0.82f, 0.8f, 0.76f, 1.0f};
    float parapet = 1.0f;   // height above the roof; 0 for none
    // Sides a sniper shoots over get a low lip instead (flags: 1 north, 2 south, 4 east, 8 west).
    int lowSides = 0;
    float lowParapet = 0.3f;
    bool cornice = true;
    bool plinth = true;
};

namespace Architecture {

// A building over the footprint (x0, z0)..(x1, z1) from `base` to the roof
// top at `top`: solid walls and roof, hollow inside.
eng::GameObject& building(Geometry& geo, eng::Transform* parent, const std::string& name, float x0, float z0,
                          float x1, float z1, float base, float top, const BuildingStyle& style);

// A ground tile whose top is at `top` (0.5 m thick).
eng::GameObject& ground(Geometry& geo, eng::Transform* parent, const std::string& name, float x0, float z0, float x1,
                        float z1, float top, Surface surface, const eng::Color& tint);

// A straight wall or fence from a to b (x, z), `height` tall from `base`.
eng::GameObject& wall(Geometry& geo, eng::Transform* parent, const std::string& name, eng::Vec2 a, eng::Vec2 b,
                      float base, float height, float thickness, Surface surface, const eng::Color& tint);

// A road marking along a line (x, z) from a to b at height y (drawn as one strip).
void dashes(Geometry& geo, eng::Transform* parent, const std::string& name, eng::Vec2 a, eng::Vec2 b, float y,
            float dash, float gap, float width);

// A door panel on a facade: centre at the door's floor point, facing along yaw.
eng::GameObject& door(Geometry& geo, eng::Transform* parent, const std::string& name, const eng::Vec3& at, float yaw,
                      float width, float height, const eng::Color& tint);

// Far-off blocks around the area, without colliders: the town goes on past
// where the level plays. Seeded, so reruns agree.
void skyline(Geometry& geo, eng::Transform* parent, float x0, float z0, float x1, float z1, float margin, float depth,
             float minHeight, float maxHeight, uint32_t seed, Surface facade, const eng::Color& tint,
             bool northSide = true);

}  // namespace Architecture
