/*
 * Builds a complete 16-bit PCM WAV image in memory, a 44-byte header followed by interleaved
 * samples, and writes it to disk in one go. The dither comes from a seeded generator, so the same
 * buffer and seed give the same bytes. Failures to open or write are thrown as exceptions.
 */
#include "dsp/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "dsp/Buffer.h"
#include "dsp/Random.h"

namespace soundgen {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

void writeWav(const std::string& path, const Buffer& buffer, std::uint64_t ditherSeed) {
    const auto channels = static_cast<std::uint16_t>(buffer.channels());
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(buffer.frames() * channels * 2);

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the first 8 of the 44 header bytes. For 1000 stereo frames the data
    // takes 4000 bytes and this field holds 4036.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);

    Random dither(ditherSeed);
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        for (int c = 0; c < channels; ++c) {
            const float s = buffer.channel(c)[i];
            double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
            if (s != 0.0f) { // exact silence stays exact
                // The difference of two uniform draws is triangular noise within one step either
                // way, which turns rounding error into steady noise. The first draw is stored
                // separately because C++ does not fix the order in which operands of a subtraction
                // are evaluated.
                const double a = dither.uniform();
                v += a - dither.uniform();
            }
            // Clamped again, since dither can push a full-scale sample past 32767 and the cast
            // would then wrap.
            const auto q = static_cast<std::int16_t>(std::clamp(std::lround(v), -32767l, 32767l));
            put16(out, static_cast<std::uint16_t>(q));
        }
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing: " + std::strerror(errno));
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the stream, so an error that appears only then is still caught by the check
    // below.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

} // namespace soundgen
