#pragma once
// Sequential decoding of an Ogg Vorbis file held in memory, as 16-bit
// interleaved samples, with sample-exact seeking. Opening parses the codebooks
// (a few hundred microseconds), so clips open a decoder only when they first
// play, on the audio thread.
#include <cstdint>
#include <vector>

struct stb_vorbis;

namespace eng {

class VorbisDecoder {
public:
    // The bytes must outlive the decoder.
    explicit VorbisDecoder(const std::vector<uint8_t>& ogg);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    bool ok() const { return v_ != nullptr; }
    int channels() const { return channels_; }
    // Frames decoded into out (channels() samples each); fewer at the end or on damage.
    int read(int16_t* out, int frames);
    bool seek(int64_t frame);
    int64_t position() const { return position_; }

private:
    stb_vorbis* v_ = nullptr;
    int channels_ = 0;
    int64_t position_ = 0;
};

} // namespace eng
