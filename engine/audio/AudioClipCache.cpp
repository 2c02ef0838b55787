/*
 * Hands out shared clips by path: the first request reads the file, later ones are answered from
 * the map. An .ogg extension picks the Ogg reader, anything else the WAV reader.
 */
#include "engine/audio/AudioClipCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace eng {

AudioClipCache::AudioClipCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::shared_ptr<const AudioClip> AudioClipCache::get(const AssetPath& path)
{
    if (path.empty()) return nullptr;
    if (auto it = clips_.find(path.path); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    const std::filesystem::path file = ContentPath::resolve(root_, path.path, error);
    if (!file.empty()) {
        ++reads_;
        clip = std::filesystem::path(path.path).extension() == ".ogg" ? OggReader::readFile(file, error)
                                                                       : WavReader::readFile(file, error);
    }
    if (!clip) logError("audio clip " + error);
    // Failures are stored too, as null, so a bad path is logged once rather than on every play.
    clips_[path.path] = clip;
    return clip;
}

void AudioClipCache::add(const std::string& path, std::shared_ptr<const AudioClip> clip)
{
    // Replaces whatever the path held, a remembered failure included.
    clips_[path] = std::move(clip);
}

} // namespace eng
