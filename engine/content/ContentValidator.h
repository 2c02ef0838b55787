#pragma once
// Checks content files the way the game would load them, without running
// anything. Each kind of file is read by the game's own reader for it, so what
// validates is what loads: scenes and prefabs are built into a scene that never
// goes live (unknown types and fields, wrong values, broken references,
// missing methods, limits), animation clips and animator controllers, material
// files, the input map, sounds (WAV) and images (PNG) each by theirs. A file's
// kind comes from its place in the content folder (scenes/, prefabs/, a folder
// named animations/, animators/ or materials/, input/); other JSON files get a
// syntax check.
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GraphicsAssets;
class TypeRegistry;

class ContentValidator {
public:
    enum class Kind { Scene, Prefab, Clip, Animator, Material, InputMap, Sound, Image, Other };

    struct Summary {
        int files = 0;
        int scenes = 0;
        int prefabs = 0;
        int clips = 0;
        int animators = 0;
        int materials = 0;
        int inputMaps = 0;
        int sounds = 0;
        int images = 0;
        int other = 0;   // JSON of another kind: syntax only
        int objects = 0;
    };

    ContentValidator(const TypeRegistry& types, std::filesystem::path contentRoot);
    ~ContentValidator();

    // Every content file under the content folder (.json, .wav, .ogg, .png), in a
    // stable order, and anything else so named (a folder, say), to be reported.
    std::vector<std::filesystem::path> contentFiles() const;

    // The kind of a file by its path in the content folder ("prefabs/menu/materials/x.json" is a material).
    static Kind kindOf(const std::string& relativeName);

    // Checks one file. Files under the content folder are named by their path
    // in it ("prefabs/enemy.json"), others as given.
    void validate(const std::filesystem::path& file, ContentErrors& errors);

    // Every scene of the build list must be a scene file under scenes/.
    void validateBuildList(const std::vector<std::string>& sceneNames, ContentErrors& errors);
    // A file the game cannot start without (the input map) must be there as a file.
    void validateRequiredFile(const std::string& file, const std::string& role, ContentErrors& errors);

    // Builds a scene or prefab file and writes what was built back as JSON.
    nlohmann::json dump(const std::filesystem::path& file, ContentErrors& errors);

    const Summary& summary() const { return summary_; }
    ContentLibrary& library() { return library_; }

private:
    // The file's path inside the content folder, or empty when it is elsewhere.
    std::string relativeName(const std::filesystem::path& file) const;
    std::shared_ptr<const ContentDocument> read(const std::filesystem::path& file);
    nlohmann::json build(const std::shared_ptr<const ContentDocument>& doc, Kind expected, ContentErrors& errors,
                         bool write);
    void checkClip(const ContentDocument& doc, ContentErrors& errors);
    void checkAnimator(const ContentDocument& doc, ContentErrors& errors);
    void checkMaterial(const ContentDocument& doc, ContentErrors& errors);
    void checkInputMap(const ContentDocument& doc, ContentErrors& errors);
    void count(Kind kind);

    const TypeRegistry& types_;
    ContentLibrary library_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GraphicsAssets> graphics_;   // built-in and PNG textures that materials name
    Summary summary_;
};

} // namespace eng
