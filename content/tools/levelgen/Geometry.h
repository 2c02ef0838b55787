#pragma once
// Places primitive-mesh objects for the environments and props: boxes,
// cylinders, spheres and cones with a mission material, a tint and (for solid
// pieces) a collider, so bullets stop and characters stand on what the
// player sees. Positions are local to the parent; sizes in metres.
#include "MaterialSet.h"

#include "engine/math/MathTypes.h"

#include <string>

namespace eng {
class GameObject;
class Scene;
class Transform;
}

enum class Solid { No, Yes };

// A colour from 0..255 components.
eng::Color rgb(int r, int g, int b);

class Geometry {
public:
    Geometry(eng::Scene& scene, MaterialSet& materials) : scene_(scene), materials_(materials) {}

    eng::Scene& scene() const { return scene_; }
    MaterialSet& materials() const { return materials_; }

    // Pieces made while movable is set are not static-batched (vehicles, rotors, doors).
    void setMovable(bool on) { movable_ = on; }
    bool movable() const { return movable_; }

    eng::GameObject& group(eng::Transform* parent, const std::string& name, const eng::Vec3& position = eng::Vec3(0),
                           float yaw = 0.0f);

    eng::GameObject& box(eng::Transform* parent, const std::string& name, const eng::Vec3& center,
                         const eng::Vec3& size, Surface surface, const eng::Color& tint, float yaw = 0.0f,
                         Solid solid = Solid::Yes);
    // A box between two corners (x0, y0, z0) and (x1, y1, z1), axis aligned.
    eng::GameObject& block(eng::Transform* parent, const std::string& name, const eng::Vec3& from, const eng::Vec3& to,
                           Surface surface, const eng::Color& tint, Solid solid = Solid::Yes);
    // Upright cylinder standing on `base`.
    eng::GameObject& cylinder(eng::Transform* parent, const std::string& name, const eng::Vec3& base, float radius,
                              float height, Surface surface, const eng::Color& tint, Solid solid = Solid::Yes);
    // A cylinder of the given length lying along the local axis `eulerDegrees` turns +Y to.
    eng::GameObject& rod(eng::Transform* parent, const std::string& name, const eng::Vec3& center, float radius,
                         float length, const eng::Vec3& eulerDegrees, Surface surface, const eng::Color& tint,
                         Solid solid = Solid::No);
    eng::GameObject& sphere(eng::Transform* parent, const std::string& name, const eng::Vec3& center,
                            const eng::Vec3& size, Surface surface, const eng::Color& tint, Solid solid = Solid::No);
    eng::GameObject& cone(eng::Transform* parent, const std::string& name, const eng::Vec3& base, float radius,
                          float height, Surface surface, const eng::Color& tint, Solid solid = Solid::No);

private:
    eng::GameObject& meshObject(eng::Transform* parent, const std::string& name, const char* mesh,
                                const std::string& material, const eng::Color& tint, Surface surface);

    eng::Scene& scene_;
    MaterialSet& materials_;
    bool movable_ = false;
};
