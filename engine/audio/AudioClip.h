#pragma once
// Sound data: interleaved samples (mono or stereo) at a sample rate. Clips
// read from 16-bit PCM WAV files keep those 16-bit samples (half the memory
// of floats: music runs to megabytes); clips made in code hold floats.
// Immutable once shared.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Extra samples that do not fill a whole frame are dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> pcm);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    // Exactly one of these holds the samples; the other is empty.
    const std::vector<float>& floatSamples() const { return samples_; }
    const std::vector<int16_t>& pcmSamples() const { return pcm_; }
    // Sample i (interleaved) in -1..1.
    float sample(size_t i) const { return pcm_.empty() ? samples_[i] : float(pcm_[i]) * kPcmUnit; }

    static constexpr float kPcmUnit = 1.0f / 32768.0f;

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
    std::vector<float> samples_;
    std::vector<int16_t> pcm_;
};

} // namespace eng
