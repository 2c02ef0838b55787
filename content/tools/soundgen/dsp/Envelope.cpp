/*
 * Computes envelope values directly from time, without stored state, so they can be evaluated in
 * any order.
 */
#include "dsp/Envelope.h"

#include <cmath>
#include <numbers>

namespace soundgen {

float expDecay(double t, double tau) {
    if (t < 0.0) return 0.0f;
    return static_cast<float>(std::exp(-t / tau));
}

float attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    // A zero attack never reaches this division, since t is already at least 0.
    if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / attack));
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

float bump(double t, double peak, double length) {
    if (t <= 0.0 || t >= length) return 0.0f;
    if (t < peak) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / peak));
    return static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * (t - peak) / (length - peak)));
}

float smoothStep(double t, double start, double end) {
    // With start equal to end, these two tests catch every ordinary t and the ramp becomes a plain
    // step.
    if (t <= start) return 0.0f;
    if (t >= end) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (t - start) / (end - start)));
}

} // namespace soundgen
