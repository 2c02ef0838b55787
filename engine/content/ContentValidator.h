#pragma once
// Checks content files the way the game would load them, without running
// anything: scenes and prefabs are built into a scene that never goes live,
// so unknown types and fields, wrong values, broken references and missing
// methods all surface. Other JSON files under content/ get a syntax check.
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class TypeRegistry;

class ContentValidator {
public:
    struct Summary {
        int files = 0;
        int scenes = 0;
        int prefabs = 0;
        int other = 0;   // JSON of another kind: syntax only
        int objects = 0;
    };

    ContentValidator(const TypeRegistry& types, std::filesystem::path contentRoot);
    ~ContentValidator();

    // Every .json file under the content folder, in a stable order.
    std::vector<std::filesystem::path> contentFiles() const;

    // Checks one file. Files under the content folder are named by their path
    // in it ("prefabs/enemy.json"), others as given.
    void validate(const std::filesystem::path& file, ContentErrors& errors);

    // Builds a scene or prefab file and writes what was built back as JSON.
    nlohmann::json dump(const std::filesystem::path& file, ContentErrors& errors);

    const Summary& summary() const { return summary_; }
    ContentLibrary& library() { return library_; }

private:
    // The file's path inside the content folder, or empty when it is elsewhere.
    std::string relativeName(const std::filesystem::path& file) const;
    std::shared_ptr<const ContentDocument> read(const std::filesystem::path& file);
    nlohmann::json build(const std::filesystem::path& file, ContentErrors& errors, bool write);

    const TypeRegistry& types_;
    ContentLibrary library_;
    std::unique_ptr<Engine> engine_;
    Summary summary_;
};

} // namespace eng
