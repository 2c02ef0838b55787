#pragma once
// Writes a rendered sound as Ogg Vorbis: the 16-bit WAV writer's output,
// compressed by sox (a tenth of the size; the game decodes it as it plays).
// sox runs with its repeatable flag, so the same sound gives the same file.

#include <cstdint>
#include <string>

namespace soundgen {

class Buffer;

// Vorbis quality 3: about 80 kbit/s mono, transparent for these sounds.
constexpr int kOggQuality = 3;

// Throws std::runtime_error naming the file when it cannot be written.
void writeOgg(const std::string& path, const Buffer& buffer, std::uint64_t ditherSeed);

} // namespace soundgen
