/*
 * Finishes a rendered buffer in place: level, edge fades, DC removal and saturation. Filtering
 * goes through one helper that can warm the filter up for loops.
 */
#include "dsp/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dsp/Buffer.h"
#include "dsp/OnePole.h"

namespace soundgen {

double toGain(double db) { return std::pow(10.0, db / 20.0); }

void normalize(Buffer& buffer, double peakDb) {
    const float p = buffer.peak();
    // A silent buffer is left alone, which avoids dividing by zero. With a peak of 0.25 and a
    // target of -6 dB the gain is 0.501 / 0.25, about 2.
    if (p > 0.0f) buffer.scale(static_cast<float>(toGain(peakDb) / p));
}

void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = buffer.frames();
    // Fades are cut to the buffer length; in a very short sound they overlap and their gains
    // multiply.
    const auto in = std::min(n, buffer.frameAt(fadeInSeconds));
    const auto out = std::min(n, buffer.frameAt(fadeOutSeconds));
    for (int c = 0; c < buffer.channels(); ++c) {
        auto& s = buffer.channel(c);
        for (std::size_t i = 0; i < in; ++i)
            s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
        for (std::size_t i = 0; i < out; ++i)
            s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

void removeDc(Buffer& buffer, double hz, bool looped) {
    for (int c = 0; c < buffer.channels(); ++c) {
        // Two cascaded one-poles: 12 dB/octave below hz, nothing audible touched.
        OnePole a(OnePole::Type::Highpass, hz, buffer.sampleRate());
        // Fresh filters for each channel keep one channel's history out of the next.
        OnePole b(OnePole::Type::Highpass, hz, buffer.sampleRate());
        filterChannel(
            buffer.channel(c), [&](float x) { return b.process(a.process(x)); }, looped);
    }
}

float softClip(float x) { return std::tanh(x); }

void softClip(Buffer& buffer, float drive) {
    // Dividing by tanh(drive) maps a full-scale input of 1 back to 1, so drive must not be zero.
    const float norm = 1.0f / std::tanh(drive);
    for (int c = 0; c < buffer.channels(); ++c)
        for (float& s : buffer.channel(c)) s = std::tanh(s * drive) * norm;
}

void filterChannel(std::vector<float>& samples, const std::function<float(float)>& filter, bool looped) {
    // The warm-up pass discards its results and leaves the samples untouched, so the second pass
    // filters the same input.
    if (looped)
        for (float s : samples) filter(s);
    for (float& s : samples) s = filter(s);
}

} // namespace soundgen
