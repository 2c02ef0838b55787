/*
 * Produces a waveform sample from the current phase, kept in [0, 1), then advances it by frequency
 * over sample rate. Saw and square subtract or add a small correction around each jump.
 */
#include "dsp/Oscillator.h"

#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Residual that smooths the step of a naive waveform at phase t (dt = step per sample).
double polyBlep(double t, double dt) {
    // Only the samples within one step of the wrap are corrected, this branch after it and the
    // next one before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Wave wave, int sampleRate, double startPhase)
    : wave_(wave), rate_(sampleRate), phase_(startPhase - std::floor(startPhase)) {}

float Oscillator::next(double hz) {
    const double dt = std::fabs(hz) / rate_;
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine: v = std::sin(2.0 * std::numbers::pi * t); break;
        case Wave::Triangle: v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; break;
        // At t = 0 the naive value is -1 and the residual is -1, so the output is 0, halfway
        // through the jump.
        case Wave::Saw: v = 2.0 * t - 1.0 - polyBlep(t, dt); break;
        case Wave::Square: {
            v = t < pulseWidth_ ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // Shifts the phase so that the falling edge at pulseWidth_ lands on 0, where polyBlep
            // expects a jump.
            double t2 = t + 1.0 - pulseWidth_;
            t2 -= std::floor(t2);
            v -= polyBlep(t2, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

} // namespace soundgen
