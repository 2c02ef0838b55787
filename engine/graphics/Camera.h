#pragma once
// A view into the scene. Every enabled camera draws, in order of depth: the
// one with the highest depth draws last, on top (a weapon or scope camera over
// the world camera). Screen points are in pixels with the origin at the
// bottom-left corner, y up, as input positions are.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

namespace eng {

class Engine;

enum class CameraClear { Skybox, Color, DepthOnly, Nothing };
TM_ENUM_NAMES(CameraClear, "skybox", "color", "depthOnly", "nothing")

class Camera : public Behaviour {
    TM_COMPONENT(Camera, Behaviour)
public:
    struct Ray {
        Vec3 origin{0};
        Vec3 direction{0, 0, 1};
        Vec3 pointAt(float distance) const { return origin + direction * distance; }
    };

    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Vec4 viewport{0, 0, 1, 1};   // x, y, width, height as fractions of the screen
    LayerMask cullingMask{0xffffffffu};

    void reflect(Reflector& r) override;
    static void registerMethods(MethodTable<Camera>& m);

    // The enabled camera tagged "MainCamera", else the enabled one of highest depth.
    static Camera* main(Engine& engine);

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Pixel rectangle of the viewport on a screen of the given size: x, y, w, h.
    Vec4 pixelRect(const Vec2& screenSize) const;
    float aspect(const Vec2& screenSize) const;

    // x, y in screen pixels; z the distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;  // on the Platform's screen size
    // x, y in 0..1 over the viewport; z as above.
    Vec3 worldToViewportPoint(const Vec3& world, const Vec2& screenSize) const;
    // The ray from the camera through a screen pixel (z of the point ignored).
    Ray screenPointToRay(const Vec2& screen, const Vec2& screenSize) const;
    Ray screenPointToRay(const Vec2& screen) const;
    // The world point at the screen pixel and a distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const;

    void setFieldOfView(float degrees) { fieldOfView = degrees; }

private:
    Vec2 displaySize() const;
};

} // namespace eng
