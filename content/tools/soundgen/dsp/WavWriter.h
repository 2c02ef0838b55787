#pragma once

#include <cstdint>
#include <string>

namespace soundgen {

class Buffer;

// Writes 16-bit PCM RIFF/WAVE. Samples beyond +-1 are clamped; a little
// triangular dither (fixed seed) keeps quiet tails from turning to grit.
// Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const std::string& path, const Buffer& buffer, std::uint64_t ditherSeed);

} // namespace soundgen
