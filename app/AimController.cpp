#include "app/AimController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"

#include <cmath>

bool AimController::aimPoint(const eng::GameObject& target, bool head, eng::Vec3& out)
{
    const char* tag = head ? "headshot" : "Flesh";
    const eng::GameObject* found = nullptr;
    auto search = [&](auto&& self, const eng::GameObject& o) -> void {
        if (found) return;
        if (&o != &target && o.compareTag(tag) && o.activeInHierarchy()) { found = &o; return; }
        for (auto& c : o.children()) self(self, *c);
    };
    search(search, target);
    out = found ? found->transform().position() : target.transform().position() + eng::Vec3(0, 1.2f, 0);
    return found != nullptr;
}

bool AimController::angleError(eng::Engine& engine, const eng::Vec3& point, float& yawError, float& pitchError)
{
    eng::Camera* cam = eng::Camera::main(engine);
    if (!cam) return false;
    const eng::Transform& t = cam->transform();
    eng::Vec3 dir = point - t.position();
    if (glm::dot(dir, dir) < 1e-6f) return false;
    eng::Vec3 want = eng::ToEuler(eng::LookRotation(dir));
    eng::Vec3 have = eng::ToEuler(eng::LookRotation(t.forward()));
    yawError = eng::DeltaAngle(have.y, want.y);
    pitchError = eng::DeltaAngle(have.x, want.x);
    return true;
}

void AimController::reset()
{
    haveLast_ = false;
}

bool AimController::step(eng::Engine& engine, const eng::Vec3& point, float toleranceDegrees)
{
    float yaw = 0, pitch = 0;
    if (!angleError(engine, point, yaw, pitch)) return false;
    // Learn the look speed, and its direction, from what the last injection did.
    auto learn = [](float& factor, float turned, float injected) {
        if (std::fabs(injected) < 0.5f || std::fabs(turned) < 1e-4f) return;
        float f = turned / injected;
        float mag = eng::Clamp(std::fabs(f), 0.0005f, 5.0f);
        factor = f < 0 ? -mag : mag;
    };
    if (haveLast_) {
        learn(degreesPerPixelX_, lastYaw_ - yaw, lastDx_);
        learn(degreesPerPixelY_, lastPitch_ - pitch, lastDy_);
    }
    if (std::fabs(yaw) < toleranceDegrees && std::fabs(pitch) < toleranceDegrees) {
        haveLast_ = false;
        return true;
    }
    float dx = eng::Clamp(yaw / degreesPerPixelX_ * 0.7f, -400.0f, 400.0f);
    float dy = eng::Clamp(pitch / degreesPerPixelY_ * 0.7f, -400.0f, 400.0f);
    if (auto* input = engine.system<eng::Input>()) input->mouseMotion(input->mousePosition(), {dx, dy});
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    lastDx_ = dx;
    lastDy_ = dy;
    haveLast_ = true;
    return false;
}
