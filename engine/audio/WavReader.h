#pragma once
// Reads 16-bit PCM RIFF/WAVE files (mono or stereo). A file that is not one,
// or is cut short, gives an error naming the file and the problem.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class WavReader {
public:
    // Ten minutes of 48 kHz stereo fit; a sound file (WAV or Ogg) past this is refused before
    // it is read.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t(128) << 20;

    static std::shared_ptr<AudioClip> readFile(const std::filesystem::path& file, std::string& error);
    // `name` is used for the clip and in messages.
    static std::shared_ptr<AudioClip> readBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                                std::string& error);
};

} // namespace eng
