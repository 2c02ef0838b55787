#pragma once
// Picks the share of the window's width and height the 3D view is drawn at,
// from how long frames take, so the game holds its frame rate on a slow
// renderer: below the target the picture gets smaller, with time to spare it
// grows back up to the quality level's own scale. Frames capped by vsync
// show no spare time, so after a long run at the target it tries a step up
// and steps back if that was too much, waiting longer before the next try.
namespace eng {

class DynamicResolution {
public:
    static constexpr double kTargetSeconds = 1.0 / 60.0;
    static constexpr float kMinScale = 0.5f;
    // Longer gaps are loading, a pause or a dragged window, not drawing.
    static constexpr double kIgnoredSeconds = 0.25;

    // The scale for the next frame, at most maxScale (the quality level's).
    float scale(float maxScale) const;
    // The time from the start of the last frame to the start of this one,
    // drawn with the scale(maxScale) of that frame.
    void frameTook(double seconds, float maxScale);
    // Back to full scale, forgetting what was measured (a new scene, the setting turned on).
    void reset();

private:
    float scale_ = 1.0f;       // of the window's width and height
    double average_ = 0.0;     // recent frame time, seconds
    int frames_ = 0;           // measured since the last change
    int steadyFrames_ = 0;     // frames at the target since the last change
    int probeWait_ = 120;      // frames at the target before trying a step up
    bool probing_ = false;     // the last change was a try
};

} // namespace eng
