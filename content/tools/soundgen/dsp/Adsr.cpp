#include "dsp/Adsr.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Adsr::Adsr(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 1e-4)),
      decay_(std::max(decay, 1e-4)),
      sustain_(sustain),
      release_(std::max(release, 1e-4)) {}

float Adsr::heldLevel(double t) const {
    if (t < 0.0) return 0.0f;
    if (t < attack_) return static_cast<float>(t / attack_);
    // Exponential approach to the sustain level, as analogue envelopes do.
    return static_cast<float>(sustain_ + (1.0 - sustain_) * std::exp(-(t - attack_) / (decay_ / 3.0)));
}

float Adsr::level(double t, double held) const {
    if (t < held) return heldLevel(t);
    const double r = t - held;
    if (r >= release_) return 0.0f;
    // Exponential release, bent to reach exactly zero at the end.
    const double shape = (std::exp(-3.0 * r / release_) - std::exp(-3.0)) / (1.0 - std::exp(-3.0));
    return static_cast<float>(heldLevel(held) * shape);
}

} // namespace soundgen
