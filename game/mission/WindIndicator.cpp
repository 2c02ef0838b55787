/*
 * Each late update decides whether the wind panel shows, then turns the arrow and writes the speed
 * from the scene manager's wind. The links are filled in at start where the scene left them empty,
 * and the camera is looked up when needed. Both readings use the wind's horizontal part only.
 */
#include "game/mission/WindIndicator.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/ScopeSway.h"
#include "game/mission/MissionScene.h"

#include <cmath>

WindIndicator::WindIndicator() = default;
WindIndicator::~WindIndicator() = default;

float WindIndicator::arrowDegrees(const eng::Vec3& wind, const eng::Vec3& forward)
{
    eng::Vec3 f(forward.x, 0.0f, forward.z);
    // A view straight up or down has no horizontal part, and normalising a zero vector would give
    // NaN.
    if (glm::length(f) < 1e-6f) f = eng::Axes::Forward;
    f = glm::normalize(f);
    const eng::Vec3 right(f.z, 0.0f, -f.x);  // left-handed: right of +Z is +X
    const float across = glm::dot(wind, right), along = glm::dot(wind, f);
    // Facing +Z, a wind of (3, 0, 0) has across 3 and along 0, so 0 degrees; (0, 0, 3) gives 90,
    // pointing up.
    return std::atan2(along, across) * eng::kRad2Deg;
}

std::string WindIndicator::speedLabel(float metresPerSecond)
{
    // Rounding comes before the test, so 0.04 reads "CALM" and not "0 m/s".
    const float rounded = eng::RoundHalfEvenTo(metresPerSecond, 1);
    if (rounded <= 0.0f) return "CALM";
    return eng::FormatFloat(rounded) + " m/s";
}

void WindIndicator::start()
{
    if (!manager) manager = engine().findObjectOfType<KitSceneManager>();
    if (!sway) sway = engine().findObjectOfType<ScopeSway>();
}

void WindIndicator::lateUpdate()
{
    const bool show = sway && sway->realistic && KitGameplay::isGameStarted && !KitGameplay::isgameover;
    MissionScene::setActive(panel, show);
    if (!show) return;
    const eng::Vec3 wind = manager ? manager->wind : eng::Vec3(0);
    const float speed = glm::length(eng::Vec3(wind.x, 0.0f, wind.z));
    if (eng::Text* t = speedText.get()) t->text = speedLabel(speed);
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = eng::Camera::main(engine());
    if (eng::Image* a = arrow.get()) {
        if (camera_ && speed > 0.0f) a->rotation = arrowDegrees(wind, camera_->transform().forward());
        a->color.a = speed > 0.0f ? 1.0f : 0.0f;
    }
}

void WindIndicator::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("manager", manager);
    r.field("sway", sway);
    r.field("panel", panel);
    r.field("arrow", arrow);
    r.field("speedText", speedText);
}
