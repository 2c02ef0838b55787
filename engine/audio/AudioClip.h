#pragma once
// Sound data: interleaved samples (mono or stereo) at a sample rate. Clips
// read from 16-bit PCM WAV files keep those 16-bit samples (half the memory
// of floats); clips made in code hold floats; Ogg Vorbis clips keep the
// file's bytes (a tenth of the samples' size) and decode on the audio thread
// as they play, so a clip nobody hears (headless) is never decoded.
// Immutable once shared, but for the decoding of an Ogg clip, which has its
// own lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // How an Ogg Vorbis clip plays: decoded once, as far as it has been
    // played, and kept (effects); or decoded by each voice just ahead of
    // playing and let go (music and ambience, which would take megabytes).
    enum class Vorbis { Decoded, Streamed };

    // Extra samples that do not fill a whole frame are dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> pcm);
    AudioClip(std::string name, int channels, int sampleRate, int64_t frames, std::vector<uint8_t> ogg, Vorbis how);
    ~AudioClip();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    // For clips in memory exactly one of these holds the samples; the other is empty.
    const std::vector<float>& floatSamples() const { return samples_; }
    const std::vector<int16_t>& pcmSamples() const { return pcm_; }
    // Ogg Vorbis clips: the file's bytes.
    bool isEncoded() const { return !ogg_.empty(); }
    bool isStreamed() const { return isEncoded() && how_ == Vorbis::Streamed; }
    const std::vector<uint8_t>& encoded() const { return ogg_; }
    // A decoded Ogg clip's samples up to frame `frames`, decoding that far the
    // first time; what a damaged stream cannot give is silent. The pointer
    // stays valid for the clip's life.
    const int16_t* decodedTo(int64_t frames) const;
    // Sample i (interleaved) in -1..1; a streamed clip has none to give.
    float sample(size_t i) const;
    // Memory the clip holds now: samples, the file's bytes, what has been decoded.
    size_t bytes() const;

    static constexpr float kPcmUnit = 1.0f / 32768.0f;

private:
    struct Decoding;

    std::string name_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
    std::vector<float> samples_;
    std::vector<int16_t> pcm_;
    std::vector<uint8_t> ogg_;
    Vorbis how_ = Vorbis::Decoded;
    std::unique_ptr<Decoding> decoding_;  // decoded Ogg clips
};

} // namespace eng
