/*
 * Wraps stb_vorbis around an Ogg file in memory. The constructor opens it, read() pulls frames in
 * sequence and advances position_, and seek() moves it elsewhere. If opening fails v_ stays null,
 * and then read() gives 0 and seek() false.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>

// The decoder's implementation lives in this file only. It is third-party C;
// its own warnings are not ours to fix.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_MAX_CHANNELS 2
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace eng {

VorbisDecoder::VorbisDecoder(const std::vector<uint8_t>& ogg)
{
    // The library takes the length as an int, so a larger size would not survive the cast.
    if (ogg.empty() || ogg.size() > size_t(INT_MAX)) return;
    int error = 0;
    v_ = stb_vorbis_open_memory(ogg.data(), int(ogg.size()), &error, nullptr);
    if (v_) channels_ = stb_vorbis_get_info(v_).channels;
}

VorbisDecoder::~VorbisDecoder()
{
    if (v_) stb_vorbis_close(v_);
}

int VorbisDecoder::read(int16_t* out, int frames)
{
    if (!v_ || frames <= 0) return 0;
    int done = 0;
    while (done < frames) {
        // The room left is passed in samples but the result counts frames: 1024 stereo frames
        // still wanted are asked for as 2048, and n is at most 1024.
        const int n = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + size_t(done) * size_t(channels_),
                                                               (frames - done) * channels_);
        if (n <= 0) break;
        done += n;
    }
    position_ += done;
    return done;
}

bool VorbisDecoder::seek(int64_t frame)
{
    // The library's seek takes an unsigned frame number, hence the upper bound.
    if (!v_ || frame < 0 || frame > int64_t(UINT_MAX)) return false;
    if (frame == position_) return true;
    if (!stb_vorbis_seek(v_, unsigned(frame))) return false;
    position_ = frame;
    return true;
}

} // namespace eng
