#pragma once
// A short-lived line from A to B that fades out: bullet tracers. Optionally a
// bright segment runs along it from A to B while it fades.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

namespace eng {

class LineTracer : public Behaviour {
    TM_COMPONENT(LineTracer, Behaviour)
public:
    Vec3 start{0};
    Vec3 end{0, 0, 10};
    float width = 0.02f;
    Color color{1.0f, 0.9f, 0.6f, 0.9f};
    float duration = 0.25f;          // seconds until fully faded
    float segmentLength = 0.0f;      // 0: the whole line; else a moving streak of this length
    bool destroyOnFinish = false;    // destroys its object once faded

    void reflect(Reflector& r) override;

    // Restarts the line between two world points.
    void fire(const Vec3& from, const Vec3& to);
    void update() override;

    float elapsed() const { return elapsed_; }
    bool finished() const { return elapsed_ >= duration; }
    // The colour now (alpha fades to 0) and the part of the line visible now.
    Color currentColor() const;
    void currentSegment(Vec3& a, Vec3& b) const;

private:
    float elapsed_ = 0.0f;
};

} // namespace eng
