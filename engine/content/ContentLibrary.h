#pragma once
// Where content files come from: the content/ folder (or texts handed in by
// tests and tools), with the limits for reading them. Every file read is
// parsed once and kept, so loading a scene again (Restart, Next, Home) costs
// no reading or parsing; a file whose time or size on disk changed since is
// read again. The engine finds it with engine.system<ContentLibrary>().
#include "engine/content/ContentDocument.h"
#include "engine/content/JsonParser.h"
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class ContentLibrary : public EngineSystem {
public:
    explicit ContentLibrary(std::filesystem::path root = defaultRoot());

    // The content folder this program finds by itself (ContentLocator); empty when none holds content.
    static std::filesystem::path defaultRoot();
    const std::filesystem::path& root() const { return root_; }

    // The file a build-list scene is read from: "scenes/<Name>.json".
    static std::string sceneFile(std::string_view sceneName);

    // A text that stands in for a file under content/ (tests, generated content).
    void addText(std::string path, std::string text);

    // Reads and parses a file by its path under content/, or hands back the
    // kept document while the file is unchanged. A file that cannot be read
    // is not kept: it is tried again next time.
    std::shared_ptr<const ContentDocument> load(const std::string& path);
    // Reads a file anywhere on disk, named `displayName` in errors; not kept.
    std::shared_ptr<const ContentDocument> loadFile(const std::filesystem::path& file, const std::string& displayName);

    // How many times a file or text was actually read and parsed.
    size_t parses() const { return parses_; }

    // Content the game could not load as authored: a build-list scene whose load had errors,
    // an input map that did not read. The drivers stop the game with the report rather than
    // run it broken (an empty mission that never ends, a menu with no controls).
    void reportBroken(const ContentErrors& errors);
    bool hasBrokenContent() const { return !broken_.empty(); }
    // Every problem, one a line (no newline after the last), as validate prints them.
    std::string brokenContentReport() const;

    JsonLimits limits;
    size_t objectsPerStep = 256;   // how much an asynchronous scene load builds per frame

private:
    // What a kept document was read from: a file is the same while its write
    // time and size are (texts are replaced through addText).
    struct Stamp {
        std::filesystem::file_time_type written{};
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        std::shared_ptr<const ContentDocument> doc;
        Stamp stamp;
    };
    static bool stampOf(const std::filesystem::path& file, Stamp& stamp);
    std::shared_ptr<ContentDocument> parseText(const std::string& displayName, std::string text);
    std::shared_ptr<const ContentDocument> readFile(const std::filesystem::path& file, const std::string& displayName,
                                                    const Stamp* stamp);

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, Kept, std::less<>> kept_;
    size_t parses_ = 0;
    ContentErrors broken_;
};

} // namespace eng
