/*
 * Runs a ring buffer as long as the delay, reading each slot before refilling it.
 */
#include "dsp/Echo.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Echo::Echo(double delaySeconds, double feedback, double lowpassHz, int sampleRate)
    : line_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * sampleRate))), 0.0f),
      feedback_(static_cast<float>(feedback)),
      damping_(OnePole::Type::Lowpass, lowpassHz, sampleRate) {}

float Echo::process(float x) {
    // The slot was written line_.size() calls ago; the constructor's minimum of one slot keeps
    // this index valid.
    const float out = line_[pos_];
    line_[pos_] = damping_.process(x + out * feedback_); // the first repeat is already duller
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
}

} // namespace soundgen
