#pragma once
// Reads Ogg Vorbis files (mono or stereo) into clips that keep the file's
// bytes and decode as they play (AudioClip). Only the stream's headers are
// read here, for the clip's format and length; a file that is not Ogg
// Vorbis, or is cut short, gives an error naming the file and the problem.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class OggReader {
public:
    // Clips at least this long stream (music, ambience); shorter ones are
    // decoded once and kept (effects, jingles).
    static constexpr double kStreamSeconds = 15.0;

    static std::shared_ptr<AudioClip> readFile(const std::filesystem::path& file, std::string& error);
    // `name` is used for the clip and in messages.
    static std::shared_ptr<AudioClip> readBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                std::string& error);
};

} // namespace eng
