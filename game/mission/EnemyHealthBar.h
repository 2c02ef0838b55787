#pragma once
// Drains an enemy's floating health bar. CharacterDamage writes the hit
// points into the bar's fill image; this shrinks the bar's "Fill" mesh to
// match, anchored at its left end, and hides it at zero. The bar turns about
// the vertical to face the player's camera, so it reads the same from any
// side (its fill sits on the face toward -Z). The mission adds it to every
// enemy it spawns.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {
class Camera;
class Image;
}

class EnemyHealthBar : public eng::Behaviour {
    TM_COMPONENT(EnemyHealthBar, eng::Behaviour)
public:
    eng::Ref<eng::Image> bar;       // the fill image CharacterDamage writes
    eng::Ref<eng::Transform> fill;  // the mesh that shows it

    // Adds the bar to a character whose CharacterDamage has a health bar with a
    // "Fill" child; null when it has none.
    static EnemyHealthBar* attach(eng::GameObject& character);

    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    void faceCamera();

    eng::Ref<eng::Camera> camera_;
    bool captured_ = false;
    eng::Vec3 fullScale_{1.0f};
    eng::Vec3 fullPosition_{0.0f};
    float shown_ = 1.0f;
};
