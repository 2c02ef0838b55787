#pragma once
// A service that takes part in the frame loop (physics, animation, audio, UI,
// input, save data). The engine calls the hooks in the order systems were added.

namespace eng {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beforeFrame() {}        // after the clocks advance, before any update
    virtual void fixedStep() {}          // after the fixed updates of one physics step
    virtual void afterUpdate() {}        // after updates and routines (animation)
    virtual void afterLateUpdate() {}    // after late updates (audio positions)
    virtual void endFrame() {}           // after destruction and scene changes
    virtual void sceneUnloading(Scene& scene) {}
    virtual void sceneActivated(Scene& scene) {}
    virtual void flush() {}              // persist what is pending (scene load, pause, quit)
};

} // namespace eng
