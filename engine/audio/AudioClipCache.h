#pragma once
// Audio clips by their path under content/ (content/audio/*.ogg, or .wav),
// read once and shared read-only by every source that plays them, across
// scene loads. Code may add generated clips under a path of its own.
#include "engine/core/Reflector.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

class AudioClipCache {
public:
    explicit AudioClipCache(std::filesystem::path contentRoot);

    // nullptr after logging why; a path that failed is not read again.
    std::shared_ptr<const AudioClip> get(const AssetPath& path);
    void add(const std::string& path, std::shared_ptr<const AudioClip> clip);

    // How many files were read (each path at most once).
    size_t reads() const { return reads_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    size_t reads_ = 0;
};

} // namespace eng
