#pragma once
// Reads animation clips and animator controllers from their JSON form
// (docs/animation-format.md). Errors name the source, the JSON path and the
// reason: "animations/Reload.json: /tracks/2/keys/1: expected 4 numbers".
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AnimationClip;
class AnimatorController;
class AnimationLibrary;

class AnimationReader {
public:
    // Where a file went wrong: the JSON pointer ("" for the file as a whole) and why.
    struct Problem {
        std::string path;
        std::string reason;
    };

    // nullptr with error set when the text is not a valid clip.
    static std::shared_ptr<AnimationClip> readClip(std::string_view text, const std::string& source,
                                                   std::string& error);
    static std::shared_ptr<AnimationClip> readClip(std::string_view text, const std::string& source, Problem& problem);
    // Clips named by clip states are loaded through the library.
    static std::shared_ptr<AnimatorController> readController(std::string_view text, const std::string& source,
                                                              AnimationLibrary& library, std::string& error);
    static std::shared_ptr<AnimatorController> readController(std::string_view text, const std::string& source,
                                                              AnimationLibrary& library, Problem& problem);
};

} // namespace eng
