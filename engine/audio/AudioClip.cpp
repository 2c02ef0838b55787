/*
 * Takes over interleaved samples, as floats or 16-bit integers, and fixes the frame count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(std::max(1, sampleRate)),
      samples_(std::move(samples))
{
    // Uses the clamped channel count, which is 1 or 2 and so never zero. Five stereo samples make
    // 2 frames, and the fifth is cut off.
    frames_ = int64_t(samples_.size()) / channels_;
    samples_.resize(size_t(frames_ * channels_));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> pcm)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(std::max(1, sampleRate)),
      pcm_(std::move(pcm))
{
    frames_ = int64_t(pcm_.size()) / channels_;
    pcm_.resize(size_t(frames_ * channels_));
}

} // namespace eng
