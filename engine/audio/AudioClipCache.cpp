#include "engine/audio/AudioClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace eng {

AudioClipCache::AudioClipCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::shared_ptr<const AudioClip> AudioClipCache::get(const AssetPath& path)
{
    if (path.empty()) return nullptr;
    if (auto it = clips_.find(path.path); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    std::filesystem::path rel(path.path);
    bool escapes = rel.is_absolute();
    for (const auto& part : rel) escapes = escapes || part == "..";
    if (escapes) error = path.path + ": the path must stay inside the content folder";
    else {
        ++reads_;
        clip = rel.extension() == ".ogg" ? OggReader::readFile(root_ / rel, error)
                                         : WavReader::readFile(root_ / rel, error);
    }
    if (!clip) logError("audio clip " + error);
    clips_[path.path] = clip;
    return clip;
}

void AudioClipCache::add(const std::string& path, std::shared_ptr<const AudioClip> clip)
{
    clips_[path] = std::move(clip);
}

} // namespace eng
