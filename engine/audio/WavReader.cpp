/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip of 16-bit samples. readFile loads the file
 * whole and hands it to readBytes, which walks the chunks, takes the sample layout from the format
 * chunk, stops at the data chunk and only then checks bit depth, channel count and rate. A failure
 * returns null and leaves the name and the reason in `error`.
 */
#include "engine/audio/WavReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentPath.h"

#include <cstring>

namespace eng {

namespace {

// WAV numbers are little-endian. Building them byte by byte gives the same value on a host of
// either byte order and needs no alignment: the bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to uint32_t before its shift, since a plain int shifted by 24 could run
// into the sign bit.
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

} // namespace

std::shared_ptr<AudioClip> WavReader::readFile(const std::filesystem::path& file, std::string& error)
{
    // One read of the whole file: music runs to megabytes.
    std::vector<uint8_t> bytes;
    if (!ContentPath::readBytes(file, kMaxFileBytes, bytes, error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    return readBytes(bytes, file.string(), error);
}

std::shared_ptr<AudioClip> WavReader::readBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                                std::string& error)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = name + ": " + why;
        return nullptr;
    };
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fail("not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        uint32_t chunkSize = u32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return fail("truncated format chunk");
            uint16_t format = u16(b + body);
            channels = u16(b + body + 2);
            rate = u32(b + body + 4);
            bits = u16(b + body + 14);
            if (format == kFormatExtensible && chunkSize >= 40 && available >= 40)
                format = u16(b + body + 24);  // the sub-format's first two bytes
            if (format != kFormatPcm) return fail("only PCM audio is supported (format " + std::to_string(format) + ")");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunkSize > available) return fail("truncated: the data chunk says " + std::to_string(chunkSize) +
                                                   " bytes but only " + std::to_string(available) + " follow");
            data = b + body;
            dataSize = chunkSize;
            break;
        }
        // Checked before pos moves, so pos can pass the end by no more than the pad byte. A 5-byte
        // chunk starting at 12 has its body at 20 and puts the next chunk at 26.
        if (chunkSize > available) return fail("truncated chunk");
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }

    if (!haveFormat) return fail("no format chunk before the data");
    if (!data) return fail("no data chunk");
    if (bits != 16) return fail("only 16-bit samples are supported (this file has " + std::to_string(bits) + "-bit)");
    if (channels != 1 && channels != 2)
        return fail("only mono or stereo is supported (this file has " + std::to_string(channels) + " channels)");
    if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));

    size_t count = dataSize / 2;
    // Drops a trailing partial frame so that left and right samples stay paired: 10 data bytes in
    // stereo make 5 samples, of which 4 are kept. channels is 1 or 2 by now, so the remainder is
    // defined.
    count -= count % channels;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(u16(data + 2 * i));
    return std::make_shared<AudioClip>(std::filesystem::path(name).stem().string(), channels, int(rate),
                                       std::move(samples));
}

} // namespace eng
