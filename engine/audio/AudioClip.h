#pragma once
// Sound data: interleaved float samples (mono or stereo) at a sample rate.
// Read from 16-bit PCM WAV files or made in code; immutable once shared.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Extra samples that do not fill a whole frame are dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
    std::vector<float> samples_;
};

} // namespace eng
