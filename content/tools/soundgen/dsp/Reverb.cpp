/*
 * Feeds a mono input through a pre-delay into two separate banks of delay lines, one per side, and
 * blends the two results by the width setting. All state lives in the delay lines and carries on
 * between calls, which is how a loop can be primed by an extra pass.
 */
#include "dsp/Reverb.h"

#include <algorithm>
#include <cmath>

#include "dsp/Buffer.h"

namespace soundgen {

namespace {

// Freeverb's tunings, in samples at 44.1 kHz; scaled to the buffer's rate.
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
// Added to every right-hand delay before scaling, so the sides never share the same lengths at
// 44.1 kHz.
constexpr int kStereoSpread = 23;

std::size_t scaled(int samples, int rate) {
    // At 48 kHz, 1116 becomes 1215. The minimum of one sample keeps line[pos] valid.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(samples * rate / 44100.0)));
}

} // namespace

float Reverb::Comb::process(float in, float feedback, float damp) {
    const float out = line[pos];
    // Smooths what is fed back, not what is returned, so high frequencies lose more on every trip
    // round the line.
    store = out * (1.0f - damp) + store * damp;
    line[pos] = in + store * feedback;
    if (++pos == line.size()) pos = 0;
    return out;
}

float Reverb::Allpass::process(float in) {
    const float delayed = line[pos];
    const float out = delayed - in;
    line[pos] = in + delayed * 0.5f;
    if (++pos == line.size()) pos = 0;
    return out;
}

// Room size maps to a feedback of 0.7 to 0.98, for example 0.924 at 0.8; staying below 1 is what
// makes the combs die away. A width of 1 gives wet gains of 1 and 0, keeping the sides apart, and
// 0 gives 0.5 and 0.5, making them equal.
Reverb::Reverb(const Settings& s, int sampleRate)
    : preDelay_(std::max<std::size_t>(1, static_cast<std::size_t>(s.preDelay * sampleRate)), 0.0f),
      feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(s.roomSize, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(s.damping, 0.0, 1.0))),
      wet1_(static_cast<float>(0.5 + 0.5 * s.width)),
      wet2_(static_cast<float>(0.5 - 0.5 * s.width)) {
    for (int side = 0; side < 2; ++side) {
        const int spread = side * kStereoSpread;
        for (int t : kCombTuning)
            combs_[side].push_back(Comb{std::vector<float>(scaled(t + spread, sampleRate), 0.0f)});
        for (int t : kAllpassTuning)
            allpasses_[side].push_back(Allpass{std::vector<float>(scaled(t + spread, sampleRate), 0.0f)});
    }
}

void Reverb::process(float in, float& left, float& right) {
    float x = preDelay_[preDelayPos_];
    preDelay_[preDelayPos_] = in;
    if (++preDelayPos_ == preDelay_.size()) preDelayPos_ = 0;
    x *= 0.015f; // Freeverb's input gain keeps the comb sums in range

    float out[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        for (Comb& c : combs_[side]) out[side] += c.process(x, feedback_, damp_);
        // Each allpass takes the previous one's output, whereas the combs above all receive the
        // same x and are summed.
        for (Allpass& a : allpasses_[side]) out[side] = a.process(out[side]);
    }
    left = out[0] * wet1_ + out[1] * wet2_;
    right = out[1] * wet1_ + out[0] * wet2_;
}

void Reverb::apply(Buffer& buffer, const Settings& settings, float wet, float dry, bool looped) {
    Reverb reverb(settings, buffer.sampleRate());
    const std::size_t n = buffer.frames();
    const bool stereo = buffer.channels() == 2;
    auto input = [&](std::size_t i) {
        return stereo ? 0.5f * (buffer.channel(0)[i] + buffer.channel(1)[i]) : buffer.channel(0)[i];
    };
    float l = 0, r = 0;
    // The first pass only fills the delay lines. It writes nothing to the buffer, so the second
    // pass still reads the dry signal.
    if (looped)
        for (std::size_t i = 0; i < n; ++i) reverb.process(input(i), l, r);
    for (std::size_t i = 0; i < n; ++i) {
        // The input must be read before the next lines overwrite this frame, because it averages
        // both channels.
        reverb.process(input(i), l, r);
        buffer.channel(0)[i] = buffer.channel(0)[i] * dry + l * wet;
        if (stereo) buffer.channel(1)[i] = buffer.channel(1)[i] * dry + r * wet;
    }
}

} // namespace soundgen
