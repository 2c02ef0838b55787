#pragma once
// The level's wind on the HUD in the realistic marksmanship: an arrow that
// points the way the wind blows as the player faces (up: away from the
// player, right: across from left to right) and its speed in m/s. Hidden in
// the arcade marksmanship, where the wind carries nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <string>

class KitSceneManager;
class ScopeSway;

namespace eng {
class Camera;
class Image;
class Text;
}

class WindIndicator : public eng::Behaviour {
    TM_COMPONENT(WindIndicator, eng::Behaviour)
public:
    WindIndicator();
    ~WindIndicator() override;

    eng::Ref<KitSceneManager> manager;  // whose wind
    eng::Ref<ScopeSway> sway;           // says whether the marksmanship is realistic
    eng::Ref<eng::GameObject> panel;    // shown while it matters
    eng::Ref<eng::Image> arrow;         // a picture pointing right, turned
    eng::Ref<eng::Text> speedText;      // "4 m/s", "3.5 m/s", "CALM"

    // The arrow's turn in degrees (anticlockwise from pointing right) for a
    // wind seen from a view facing `forward`.
    static float arrowDegrees(const eng::Vec3& wind, const eng::Vec3& forward);
    static std::string speedLabel(float metresPerSecond);

    void start() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Ref<eng::Camera> camera_;
};
