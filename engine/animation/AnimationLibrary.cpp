/*
 * Loads clips and controllers on first request and answers later requests for the same path from a
 * map. A request goes from the map to readText, then to AnimationReader, and the result is stored
 * under the path whether or not it loaded. Reading a controller calls back into clip() for the
 * clips its states name, so one controller request can fill both maps.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationReader.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace eng {

AnimationLibrary::AnimationLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

bool AnimationLibrary::readText(const std::string& path, std::string& text, std::string& error) const
{
    // An empty result means the path was refused, with the reason in error; the content path goes
    // in front so the log names the asset.
    const std::filesystem::path file = ContentPath::resolve(root_, path, error);
    if (file.empty()) {
        error = path + ": " + error;
        return false;
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // The second call overwrites ec, so a failed size lookup has to be tested first.
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        error = path + ": cannot open " + file.string();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = path + ": the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = path + ": cannot open " + file.string();
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const AssetPath& path)
{
    if (auto it = clips_.find(path.path); it != clips_.end()) return it->second;
    std::string text, error;
    std::shared_ptr<const AnimationClip> loaded;
    if (readText(path.path, text, error)) loaded = AnimationReader::readClip(text, path.path, error);
    if (!loaded) logError("animation clip " + error);
    clips_[path.path] = loaded;
    return loaded;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const AssetPath& path)
{
    if (auto it = controllers_.find(path.path); it != controllers_.end()) return it->second;
    std::string text, error;
    std::shared_ptr<const AnimatorController> loaded;
    if (readText(path.path, text, error)) loaded = AnimationReader::readController(text, path.path, *this, error);
    if (!loaded) logError("animator controller " + error);
    controllers_[path.path] = loaded;
    return loaded;
}

void AnimationLibrary::addClip(const std::string& path, std::shared_ptr<const AnimationClip> clip)
{
    // Replaces whatever the path held, a remembered failure included; holders of the old clip keep
    // it through their own pointer.
    clips_[path] = std::move(clip);
}

void AnimationLibrary::addController(const std::string& path, std::shared_ptr<const AnimatorController> controller)
{
    controllers_[path] = std::move(controller);
}

} // namespace eng
