#pragma once
// The animation assets of a run: clips and animator controllers by their path
// under content/, read once and shared. Code may register assets of its own
// under a path so content can refer to them.
#include "engine/core/Reflector.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace eng {

class AnimationClip;
class AnimatorController;

class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }

    // nullptr after logging why (missing file, bad JSON with its location);
    // a path that failed once is not read again.
    std::shared_ptr<const AnimationClip> clip(const AssetPath& path);
    std::shared_ptr<const AnimatorController> controller(const AssetPath& path);

    void addClip(const std::string& path, std::shared_ptr<const AnimationClip> clip);
    void addController(const std::string& path, std::shared_ptr<const AnimatorController> controller);

private:
    // Clips and controllers are small; a file past this is not one.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t(8) << 20;
    // Reads the file's text, or explains why not.
    bool readText(const std::string& path, std::string& text, std::string& error) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

} // namespace eng
