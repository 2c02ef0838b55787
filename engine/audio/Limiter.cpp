#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(1, sampleRate) * std::max(releaseSeconds, 1e-4f))))
{
}

void Limiter::process(float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // The gain a frame needs comes at once; the way back is gradual, so a
        // burst does not pump the sound around it.
        if (gain_ < 1.0f) gain_ = std::min(1.0f, gain_ + (1.0f - gain_) * release_);
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        if (gain_ < 1.0f) {
            l *= gain_;
            r *= gain_;
        }
        // A NaN from a broken clip must not reach the device.
        if (!(std::fabs(l) <= ceiling_)) l = std::isnan(l) ? 0.0f : std::copysign(ceiling_, l);
        if (!(std::fabs(r) <= ceiling_)) r = std::isnan(r) ? 0.0f : std::copysign(ceiling_, r);
    }
}

} // namespace eng
