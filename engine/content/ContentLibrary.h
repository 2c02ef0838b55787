#pragma once
// Where content files come from: the content/ folder (or texts handed in by
// tests and tools), with the limits for reading them. Prefab files are parsed
// once and kept. The engine finds it with engine.system<ContentLibrary>().
#include "engine/content/ContentDocument.h"
#include "engine/content/JsonParser.h"
#include "engine/core/EngineSystem.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class ContentLibrary : public EngineSystem {
public:
    explicit ContentLibrary(std::filesystem::path root = defaultRoot());

    // The repository's content/ folder.
    static std::filesystem::path defaultRoot();
    const std::filesystem::path& root() const { return root_; }

    // The file a build-list scene is read from: "scenes/<Name>.json".
    static std::string sceneFile(std::string_view sceneName);

    // A text that stands in for a file under content/ (tests, generated content).
    void addText(std::string path, std::string text);

    // Reads and parses a file by its path under content/. With keep, the
    // document is cached for later loads (prefabs); scenes are read afresh.
    std::shared_ptr<const ContentDocument> load(const std::string& path, bool keep = false);
    // Reads a file anywhere on disk, named `displayName` in errors.
    std::shared_ptr<const ContentDocument> loadFile(const std::filesystem::path& file, const std::string& displayName);

    JsonLimits limits;
    size_t objectsPerStep = 256;   // how much an asynchronous scene load builds per frame

private:
    std::shared_ptr<ContentDocument> parseText(const std::string& displayName, std::string text);

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const ContentDocument>, std::less<>> kept_;
};

} // namespace eng
