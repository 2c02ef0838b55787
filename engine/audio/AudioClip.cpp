/*
 * Holds a sound as float samples, 16-bit samples or Ogg data, and reads it by interleaved sample
 * index. A decoded Ogg clip is unpacked on demand: sample() asks decodedTo() for the frames it
 * needs, which extends a shared buffer under a mutex.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <mutex>

namespace eng {

// The first decode of a decoded Ogg clip, done as far as it has been played.
struct AudioClip::Decoding {
    // Guards the fields below. Callers read the returned samples after it is released, which works
    // because the buffer is sized once and later decoding writes only from done onwards.
    std::mutex mutex;
    std::vector<int16_t> samples;  // all frames, silent until decoded
    int64_t done = 0;              // frames decoded
    std::unique_ptr<VorbisDecoder> decoder;
};

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(std::max(1, sampleRate)),
      samples_(std::move(samples))
{
    // An incomplete last frame is cut off: 5 stereo samples make 2 frames, and 4 samples stay.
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

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int64_t frames, std::vector<uint8_t> ogg,
                     Vorbis how)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), sampleRate_(std::max(1, sampleRate)),
      frames_(std::max<int64_t>(0, frames)), ogg_(std::move(ogg)), how_(how)
{
    if (how_ == Vorbis::Decoded) decoding_ = std::make_unique<Decoding>();
}

// Defined here, where Decoding is a complete type, as its unique_ptr needs.
AudioClip::~AudioClip() = default;

const int16_t* AudioClip::decodedTo(int64_t frames) const
{
    if (!decoding_) return nullptr;
    Decoding& d = *decoding_;
    std::lock_guard lock(d.mutex);
    frames = std::min(frames, frames_);
    if (d.done < frames) {
        if (d.samples.empty()) {
            d.samples.assign(size_t(frames_) * size_t(channels_), 0);
            d.decoder = std::make_unique<VorbisDecoder>(ogg_);
            // The buffer is laid out for channels_, so a stream with another count is not decoded
            // and the clip stays silent.
            if (!d.decoder->ok() || d.decoder->channels() != channels_) d.decoder.reset();
        }
        // Whole packets' worth ahead, so short steps do not decode a few frames at a time.
        constexpr int64_t kAhead = 4096;
        // From done = 0, a request for 100 frames decodes 4096 and one for 10000 decodes 10000,
        // both capped at the clip's end.
        const int64_t target = std::min(frames_, std::max(frames, d.done + kAhead));
        // Without a decoder this gives 0, which marks the whole clip as done, so a failed stream
        // is not tried again.
        const int64_t got = d.decoder ? d.decoder->read(d.samples.data() + size_t(d.done) * size_t(channels_),
                                                        int(target - d.done))
                                      : 0;
        // Short of the target the stream is damaged or over: the rest stays silent.
        d.done = got == target - d.done ? target : frames_;
        if (d.done == frames_) d.decoder.reset();
    }
    // Points to the start of the clip, not to the newly decoded part.
    return d.samples.data();
}

size_t AudioClip::bytes() const
{
    size_t n = samples_.size() * sizeof(float) + pcm_.size() * sizeof(int16_t) + ogg_.size();
    if (decoding_) {
        std::lock_guard lock(decoding_->mutex);
        n += decoding_->samples.size() * sizeof(int16_t);
    }
    return n;
}

float AudioClip::sample(size_t i) const
{
    if (isEncoded()) {
        // Stereo index 5 lies in frame 2, so 3 frames must be decoded. The index itself is not
        // checked against the clip's length.
        const int16_t* s = decodedTo(int64_t(i) / channels_ + 1);
        return s ? float(s[i]) * kPcmUnit : 0.0f;
    }
    return pcm_.empty() ? samples_[i] : float(pcm_[i]) * kPcmUnit;
}

} // namespace eng
