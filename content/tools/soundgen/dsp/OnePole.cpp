/*
 * Moves a running state a fixed fraction of the way toward each input, and returns that state or
 * what remains of the input.
 */
#include "dsp/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

OnePole::OnePole(Type type, double hz, int sampleRate) : type_(type), rate_(sampleRate) { setCutoff(hz); }

void OnePole::setCutoff(double hz) {
    hz = std::clamp(hz, 1.0, rate_ * 0.49);
    // For 100 Hz at 48 kHz the fraction is about 0.013.
    coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate_));
}

float OnePole::process(float x) {
    state_ += coefficient_ * (x - state_);
    return type_ == Type::Lowpass ? state_ : x - state_;
}

} // namespace soundgen
