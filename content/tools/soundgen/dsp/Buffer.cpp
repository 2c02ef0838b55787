/*
 * Stores each channel as its own vector of samples and converts between seconds and frame numbers
 * by rounding to the nearest frame. Both ways of mixing share one loop that adds a scaled source
 * into this buffer and differ only in what happens past the last frame. Samples are summed without
 * limiting, so a mix can go beyond 1 and has to be scaled afterwards.
 */
#include "dsp/Buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

Buffer::Buffer(int sampleRate, std::size_t frames, int channels)
    : rate_(sampleRate), data_(static_cast<std::size_t>(channels), std::vector<float>(frames, 0.0f)) {
    // Having at least one channel is what lets frames() and operator[] use data_.front() without
    // checking.
    if (channels < 1 || channels > 2) throw std::invalid_argument("Buffer: 1 or 2 channels");
}

Buffer Buffer::ofSeconds(int sampleRate, double seconds, int channels) {
    return Buffer(sampleRate, static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate)), channels);
}

double Buffer::duration() const { return static_cast<double>(frames()) / rate_; }

std::size_t Buffer::frameAt(double seconds) const {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate_));
}

double Buffer::timeOf(std::size_t frame) const { return static_cast<double>(frame) / rate_; }

void Buffer::mix(const Buffer& src, double atSeconds, float gain, float pan) {
    mixImpl(src, atSeconds, gain, pan, false);
}

void Buffer::mixWrapped(const Buffer& src, double atSeconds, float gain, float pan) {
    mixImpl(src, atSeconds, gain, pan, true);
}

void Buffer::mixImpl(const Buffer& src, double atSeconds, float gain, float pan, bool wrap) {
    if (src.rate_ != rate_) throw std::logic_error("Buffer::mix: sample rates differ");
    const std::size_t n = frames();
    if (n == 0) return;
    std::size_t start = frameAt(atSeconds);
    // A start time beyond the loop is folded back: 9 s into an 8 s loop begins at 1 s.
    if (wrap) start %= n;

    // Per output channel: which source channel feeds it, with what gain.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    for (int c = 0; c < channels(); ++c) {
        // A mono source feeds both outputs, while a stereo source mixed into mono contributes its
        // first channel alone.
        const std::vector<float>& in = src.channel(std::min(c, src.channels() - 1));
        float g = gain;
        if (src.channels() == 1 && channels() == 2) {
            // The factor sqrt2 makes the centre neutral: there both cosine and sine are 0.707,
            // giving a gain of 1. Hard left gives about 1.414 and 0.
            g *= static_cast<float>((c == 0 ? std::cos(angle) : std::sin(angle)) * std::numbers::sqrt2);
        }
        std::vector<float>& out = data_[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < in.size(); ++i) {
            std::size_t j = start + i;
            if (j >= n) {
                if (!wrap) break;
                // The modulo also covers a source longer than the loop, which then wraps several
                // times and piles up on itself.
                j %= n;
            }
            out[j] += in[i] * g;
        }
    }
}

void Buffer::scale(float gain) {
    for (auto& ch : data_)
        for (float& s : ch) s *= gain;
}

float Buffer::peak() const {
    float p = 0.0f;
    for (const auto& ch : data_)
        for (float s : ch) p = std::max(p, std::fabs(s));
    return p;
}

} // namespace soundgen
