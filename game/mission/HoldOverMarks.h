#pragma once
// Makes the scope's reticle true in the realistic marksmanship: the dots
// along its arms lie one milliradian apart (two or five where one would run
// together at a weak magnification), and the ticks under the centre mark
// where the fitted rifle's bullet lands at 200, 300, 400, 500 and 600 m with
// its zero and its cartridge, labelled in hundreds of metres, for the view's
// width this frame. The arcade scope keeps its drawn reticle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>

class ScopeSway;
class SceneManagetScript;

namespace eng {
class Camera;
class ScreenOverlay;
}

struct BallisticProfile;

class HoldOverMarks : public eng::Behaviour {
    TM_COMPONENT(HoldOverMarks, eng::Behaviour)
public:
    HoldOverMarks();
    ~HoldOverMarks() override;

    static constexpr std::array<int, 5> kMarkRanges = {200, 300, 400, 500, 600};

    eng::Ref<eng::ScreenOverlay> scope;   // the scope picture
    eng::Ref<ScopeSway> sway;
    eng::Ref<SceneManagetScript> manager;

    // Writes the marks for a rifle and a vertical field of view into the picture.
    static void mark(eng::ScreenOverlay& scope, const BallisticProfile& rifle, float fieldOfView);
    // Milliradians between two dots: the first of 1, 2, 5 at least 10 pixels apart on a 720-line screen.
    static int milsPerDot(float fieldOfView);

    void start() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
};
