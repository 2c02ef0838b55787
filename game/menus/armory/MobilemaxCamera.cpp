/*
 * Orbits the menu camera around a target. lateUpdate turns touch, mouse and wheel input into
 * wanted angles and a wanted distance, then eases the transform toward them. Init records the pose
 * the camera has at that moment; it is the start of the orbit, the goal of ReturnToRest and the
 * pose onDisable puts back. The camera must therefore stand in its intended pose before the
 * component is enabled.
 */
#include "game/menus/armory/MobilemaxCamera.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <vector>

// With limits 0 and 80, -370 becomes -10 and then 0. One turn is enough because the drag code
// clamps after every change.
float MobilemaxCamera::ClampAngle(float angle, float min, float max)
{
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return eng::Clamp(angle, min, max);
}

void MobilemaxCamera::start()
{
    Init();
}

void MobilemaxCamera::onEnable()
{
    Init();
}

// Called from both onEnable and start, so the rest pose is the one found by the latest call. A
// target made by the first call is kept by the second.
void MobilemaxCamera::Init()
{
    eng::Transform& me = transform();
    if (!target) {
        eng::GameObject& go = scene().createObject("Cam Target");
        go.transform().setPosition(me.position() + me.forward() * distance);
        target = &go.transform();
    }
    // The authored distance only places a newly made target; from here on it holds the measured
    // one, which ReturnToRest uses.
    distance = eng::Distance(me.position(), target->position());
    currentDistance = distance;
    desiredDistance = distance;
    position = me.position();
    rotation = me.rotation();
    currentRotation = rotation;
    desiredRotation = rotation;
    // The orbit starts from the pose it finds, yaw included, so an angle left over
    // from an earlier visit does not swing the camera away.
    const eng::Vec3 euler = eng::ToEuler(rotation);
    // Signed angles matter for the limits: a pitch of 350 becomes -10 and clamps to the near limit
    // 0 instead of jumping to 80.
    xDeg = eng::DeltaAngle(0.0f, euler.y);
    yDeg = eng::DeltaAngle(0.0f, euler.x);
    restXDeg_ = xDeg;
    restYDeg_ = yDeg;
    restPosition_ = position;
    restRotation_ = rotation;
    hasRest_ = true;
}

void MobilemaxCamera::onDisable()
{
    // Back to the pose the orbit found: the menu's other screens are framed for it.
    if (hasRest_) transform().setPositionAndRotation(restPosition_, restRotation_);
}

// Sets only the wanted values; lateUpdate does the moving, so the component must stay enabled
// until the camera has arrived.
void MobilemaxCamera::ReturnToRest()
{
    xDeg = restXDeg_;
    yDeg = ClampAngle(restYDeg_, float(yMinLimit), float(yMaxLimit));
    desiredDistance = distance;
}

void MobilemaxCamera::lateUpdate()
{
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const auto* input = engine().system<eng::Input>();
    if (input) {
        // Drags that began on a button or a slider belong to the UI.
        const auto* ui = engine().system<eng::UISystem>();
        auto onUI = [ui](int pointer) { return ui && ui->isPointerCaptured(pointer); };
        // Counting only free fingers lets one finger on a slider and one on the rifle orbit
        // instead of zoom.
        std::vector<eng::Touch> touches;
        for (const eng::Touch& t : input->touches())
            if (!onUI(t.id)) touches.push_back(t);
        if (touches.size() == 2) {
            const eng::Touch& a = touches[0];
            const eng::Touch& b = touches[1];
            // The earlier finger gap is rebuilt from the deltas. A gap shrinking from 100 to 80 at
            // dt 0.02, zoomRate 10 and distance 5 adds 0.05.
            const eng::Vec2 prevA = a.position - a.deltaPosition;
            const eng::Vec2 prevB = b.position - b.deltaPosition;
            const float previous = glm::length(prevA - prevB);
            const float current = glm::length(a.position - b.position);
            // Pinching in moves away.
            desiredDistance += (previous - current) * dt * zoomRate * 0.0025f * std::fabs(desiredDistance);
        } else if (touches.size() == 1 && touches[0].phase == eng::TouchPhase::Moved) {
            // Not scaled by dt, as the delta is already one frame's movement: 50 units at xSpeed
            // 100 turn 10 degrees.
            xDeg += touches[0].deltaPosition.x * xSpeed * 0.002f;
            yDeg -= touches[0].deltaPosition.y * ySpeed * 0.002f;
            yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
        } else if (input->touches().empty() && !onUI(eng::PointerEvent::kMousePointer)) {
            // The desktop's mouse drives the same orbit.
            const eng::Vec2 move = input->mouseDelta();
            if (input->getMouseButton(0) && (move.x != 0.0f || move.y != 0.0f)) {
                xDeg += move.x * xSpeed * 0.002f;
                yDeg -= move.y * ySpeed * 0.002f;
                yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
            }
            const float wheel = input->scrollDelta().y;
            if (wheel != 0.0f) desiredDistance -= wheel * zoomRate * 0.025f * std::fabs(desiredDistance);
        }
    }

    eng::Transform& me = transform();
    // A frame of 0.016 s covers 0.08 of the remaining gap at dampening 5; the clamp keeps a long
    // frame from overshooting.
    const float t = eng::Clamp01(dt * zoomDampening);
    desiredRotation = eng::Euler(yDeg, xDeg, 0.0f);
    currentRotation = me.rotation();
    rotation = eng::Slerp(currentRotation, desiredRotation, t);
    me.setRotation(rotation);

    // Clamping the wanted distance itself stops zoom input from piling up beyond a limit.
    desiredDistance = eng::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = eng::Lerp(currentDistance, desiredDistance, t);
    // Placed from the eased rotation, not the wanted one, so the target stays centred during the
    // turn.
    position = target->position() - (rotation * eng::Vec3(0, 0, 1)) * currentDistance;
    me.setPosition(position);
}

void MobilemaxCamera::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("xDeg", xDeg);
    r.field("yDeg", yDeg);
    r.field("currentDistance", currentDistance);
    r.field("desiredDistance", desiredDistance);
}

void MobilemaxCamera::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("target", target);
    r.field("distance", distance);
    r.field("maxDistance", maxDistance);
    r.field("minDistance", minDistance);
    r.field("xSpeed", xSpeed);
    r.field("ySpeed", ySpeed);
    r.field("yMinLimit", yMinLimit);
    r.field("yMaxLimit", yMaxLimit);
    r.field("zoomRate", zoomRate);
    r.field("panSpeed", panSpeed);
    r.field("zoomDampening", zoomDampening);
}
