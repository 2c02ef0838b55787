#include "engine/audio/OggReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentPath.h"

#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t u64(const uint8_t* p) { return uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32; }

// An Ogg page header: "OggS", version 0, flags, granule position, stream
// serial, sequence, checksum, segment count, segment table.
constexpr size_t kPageHeader = 27;
constexpr uint8_t kFirstPage = 0x02;

bool isPage(const uint8_t* p, size_t available)
{
    return available >= kPageHeader && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0;
}

} // namespace

std::shared_ptr<AudioClip> OggReader::readFile(const std::filesystem::path& file, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ContentPath::readBytes(file, WavReader::kMaxFileBytes, bytes, error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    return readBytes(std::move(bytes), file.string(), error);
}

std::shared_ptr<AudioClip> OggReader::readBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                std::string& error)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = name + ": " + why;
        return nullptr;
    };
    const uint8_t* b = bytes.data();
    const size_t size = bytes.size();
    if (!isPage(b, size) || !(b[5] & kFirstPage)) return fail("not an Ogg file (no first page)");
    const uint32_t serial = u32(b + 14);
    const size_t segments = b[26];
    const size_t body = kPageHeader + segments;
    // The identification header: packet type 1, "vorbis", version, channels,
    // rate, three bit rates, block sizes, framing bit.
    if (size < body + 30) return fail("truncated: the first page ends early");
    const uint8_t* id = b + body;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return fail("not Vorbis audio");
    if (u32(id + 7) != 0) return fail("unknown Vorbis version " + std::to_string(u32(id + 7)));
    const int channels = id[11];
    const uint32_t rate = u32(id + 12);
    if (channels != 1 && channels != 2)
        return fail("only mono or stereo is supported (this file has " + std::to_string(channels) + " channels)");
    if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));

    // The length is the granule position of the stream's last page.
    int64_t frames = -1;
    for (size_t at = size - kPageHeader + 1; at-- > 0;) {
        if (b[at] != 'O' || !isPage(b + at, size - at) || u32(b + at + 14) != serial) continue;
        const uint64_t granule = u64(b + at + 6);
        if (granule == ~uint64_t(0)) continue;  // a page no packet ends on
        frames = int64_t(granule);
        break;
    }
    if (frames <= 0) return fail("truncated: no page gives the stream's length");
    if (frames > int64_t(rate) * 3600) return fail("implausible length of " + std::to_string(frames) + " frames");

    const auto how = double(frames) / rate >= kStreamSeconds ? AudioClip::Vorbis::Streamed : AudioClip::Vorbis::Decoded;
    return std::make_shared<AudioClip>(std::filesystem::path(name).stem().string(), channels, int(rate), frames,
                                       std::move(bytes), how);
}

} // namespace eng
