/*
 * Draws a character's health bar by shrinking its "Fill" child and turning the whole bar with the
 * camera. attach adds the component only if the character has a bar with such a child, else
 * returns null. lateUpdate turns the bar while it is active and redraws the fill when its value
 * changes.
 */
#include "game/mission/EnemyHealthBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "game/kit/CharacterDamage.h"

EnemyHealthBar* EnemyHealthBar::attach(eng::GameObject& character)
{
    const auto* damage = character.getComponent<CharacterDamage>();
    if (!damage || !damage->healthBar) return nullptr;
    eng::Transform& barRoot = damage->healthBar->transform();
    for (int i = 0; i < barRoot.childCount(); ++i) {
        eng::Transform* child = barRoot.child(i);
        if (child->gameObject().name() != "Fill") continue;
        auto& drain = character.addComponent<EnemyHealthBar>();
        drain.bar = damage->healthBar;
        drain.fill = child;
        return &drain;
    }
    return nullptr;
}

void EnemyHealthBar::faceCamera()
{
    // The player's camera, looked up once (a scene search) and again only if it goes off.
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = eng::Camera::main(engine());
    if (!camera_) return;
    eng::Transform& root = bar->transform();
    eng::Vec3 away = root.position() - camera_->transform().position();
    // Dropping the height keeps the bar upright. With the camera almost straight above or below,
    // no direction is left and the old rotation stays.
    away.y = 0.0f;
    if (eng::Magnitude(away) < 1e-3f) return;
    root.setRotation(eng::LookRotation(eng::Normalized(away)));
}

void EnemyHealthBar::lateUpdate()
{
    if (!bar || !fill) return;
    if (bar->gameObject().activeInHierarchy()) faceCamera();
    // Taken before the first scaling, so each redraw starts from the full size and not from an
    // already shrunken one.
    if (!captured_) {
        fullScale_ = fill->localScale();
        fullPosition_ = fill->localPosition();
        captured_ = true;
    }
    const float f = bar->fill();
    if (f == shown_) return;
    shown_ = f;
    if (f <= 0.0f) {
        fill->gameObject().setActive(false);
        return;
    }
    fill->gameObject().setActive(true);
    // With full width 2 and f 0.25 the width becomes 0.5 and the centre moves left by 0.75,
    // leaving the left end 1 from the full centre as before.
    fill->setLocalScale({fullScale_.x * f, fullScale_.y, fullScale_.z});
    // The box is centred: move it left by half the drained width so its left end stays put.
    fill->setLocalPosition({fullPosition_.x - fullScale_.x * (1.0f - f) * 0.5f, fullPosition_.y, fullPosition_.z});
}

void EnemyHealthBar::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("bar", bar);
    r.field("fill", fill);
}
