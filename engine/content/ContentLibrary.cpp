#include "engine/content/ContentLibrary.h"

#include "engine/content/JsonConvert.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

#ifndef TESSMOOR_SOURCE_DIR
#define TESSMOOR_SOURCE_DIR "."
#endif

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ContentLibrary::defaultRoot() { return std::filesystem::path(TESSMOOR_SOURCE_DIR) / "content"; }

std::string ContentLibrary::sceneFile(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }

void ContentLibrary::addText(std::string path, std::string text)
{
    kept_.erase(path);
    texts_[std::move(path)] = std::move(text);
}

std::shared_ptr<ContentDocument> ContentLibrary::parseText(const std::string& displayName, std::string text)
{
    auto doc = std::make_shared<ContentDocument>();
    doc->file = displayName;
    doc->text = std::move(text);
    ContentErrors errors;
    doc->ok = JsonParser::parse(doc->text, displayName, doc->root, errors, limits);
    doc->readErrors = errors.list();
    return doc;
}

static std::shared_ptr<ContentDocument> failed(const std::string& displayName, std::string reason)
{
    auto doc = std::make_shared<ContentDocument>();
    doc->file = displayName;
    doc->readErrors.push_back({displayName, "", std::move(reason)});
    return doc;
}

std::shared_ptr<const ContentDocument> ContentLibrary::loadFile(const std::filesystem::path& file,
                                                                const std::string& displayName)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return failed(displayName, std::filesystem::exists(file, ec) ? "not a regular file" : "file not found");
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return failed(displayName, "cannot read the file: " + ec.message());
    if (size > limits.maxBytes)
        return failed(displayName, "file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed(displayName, "cannot open the file");
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(size));
    text.resize(size_t(in.gcount()));
    return parseText(displayName, std::move(text));
}

std::shared_ptr<const ContentDocument> ContentLibrary::load(const std::string& path, bool keep)
{
    if (auto it = kept_.find(path); it != kept_.end()) return it->second;
    std::shared_ptr<const ContentDocument> doc;
    if (!isContentRelativePath(path) || path.empty()) {
        doc = failed(path, "content path '" + path + "' must be relative to content/ and stay inside it");
    } else if (auto t = texts_.find(path); t != texts_.end()) {
        if (t->second.size() > limits.maxBytes)
            doc = failed(path, "file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        else
            doc = parseText(path, t->second);
    } else {
        doc = loadFile(root_ / path, path);
    }
    if (keep) kept_[path] = doc;
    return doc;
}

} // namespace eng
