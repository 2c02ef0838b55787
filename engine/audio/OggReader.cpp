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

// The first `count` packets of the stream, joined from its pages in order (a packet ends on a
// segment shorter than 255 bytes); fewer when the file ends first.
std::vector<std::vector<uint8_t>> firstPackets(const uint8_t* b, size_t size, uint32_t serial, size_t count)
{
    std::vector<std::vector<uint8_t>> packets(1);
    for (size_t at = 0; at < size && packets.size() <= count;) {
        if (!isPage(b + at, size - at)) break;
        const size_t segments = b[at + 26];
        size_t body = at + kPageHeader + segments;
        if (body > size) break;
        const bool ours = u32(b + at + 14) == serial;
        for (size_t i = 0; i < segments && body <= size; ++i) {
            const size_t len = b[at + kPageHeader + i];
            if (body + len > size) return {};
            if (ours) {
                packets.back().insert(packets.back().end(), b + body, b + body + len);
                if (len < 255) packets.emplace_back();
            }
            body += len;
        }
        at = body;
    }
    packets.pop_back();  // the one under way
    if (packets.size() > count) packets.resize(count);
    return packets;
}

// The comment header gives its lengths in 32-bit fields that the decoder trusts: a file that
// claims more than it holds would have it allocate and read gigabytes. Empty when sound.
std::string commentHeaderProblem(const std::vector<uint8_t>& p)
{
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return "no comment header";
    size_t at = 7;
    auto length = [&](uint32_t& out) {
        if (p.size() - at < 4) return false;
        out = u32(p.data() + at);
        at += 4;
        return true;
    };
    uint32_t vendor = 0, comments = 0;
    if (!length(vendor) || vendor > p.size() - at) return "the comment header is damaged";
    at += vendor;
    if (!length(comments) || comments > (p.size() - at) / 4) return "the comment header is damaged";
    for (uint32_t i = 0; i < comments; ++i) {
        uint32_t len = 0;
        if (!length(len) || len > p.size() - at) return "the comment header is damaged";
        at += len;
    }
    return {};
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

    // The decoder reads the comment and setup headers itself; what it would trust blindly is
    // checked here, where a bad file is still only a file.
    const auto headers = firstPackets(b, size, serial, 3);
    if (headers.size() < 3) return fail("truncated: the Vorbis headers end early");
    if (const std::string why = commentHeaderProblem(headers[1]); !why.empty()) return fail(why);
    if (headers[2].size() < 7 || headers[2][0] != 5 || std::memcmp(headers[2].data() + 1, "vorbis", 6) != 0)
        return fail("no setup header");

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
