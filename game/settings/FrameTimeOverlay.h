#pragma once
// The frame-time overlay: frames per second and the frame's milliseconds (the
// average over a quarter second and the slowest frame in it) at the foot of
// every scene. F3 shows and hides it, as does the settings' FRAME TIME
// row; either way the choice is kept ("FrameTime"). It lives on an object of
// the persistent scene that the game makes as it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Engine;
class Text;
}

class FrameTimeOverlay : public eng::Behaviour {
    TM_COMPONENT(FrameTimeOverlay, eng::Behaviour)
public:
    static constexpr float kRefreshSeconds = 0.25f;

    eng::Ref<eng::GameObject> panel;  // shown while the overlay is on
    eng::Ref<eng::Text> label;

    // Builds the overlay in the persistent scene, on or off as the save data says.
    static FrameTimeOverlay& create(eng::Engine& engine);

    bool shown() const;
    void setShown(bool on);  // also stores the choice

    // "60 fps  16.7 ms (max 18.0)"
    static std::string describe(float averageSeconds, float slowestSeconds);

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    float sum_ = 0.0f;
    float slowest_ = 0.0f;
    int frames_ = 0;
};
