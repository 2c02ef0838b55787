/*
 * Hands out parsed content documents by path and keeps them, so an unchanged file is parsed once.
 * load looks first at the texts given through addText, then at the disk, where a stamp of size and
 * write time decides whether the kept document still holds. Failures come back as documents too,
 * with ok false and the reason in readErrors, so callers get no null pointer. The library also
 * gathers the errors that make content count as broken.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/ContentLocator.h"
#include "engine/content/ContentPath.h"
#include "engine/content/JsonConvert.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ContentLibrary::defaultRoot() { return ContentLocator::forThisProgram().locate().folder; }

std::string ContentLibrary::sceneFile(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }

void ContentLibrary::addText(std::string path, std::string text)
{
    // The kept document was parsed from the old text or from a file; load returns a kept text
    // document without comparing stamps, so it must go now.
    kept_.erase(path);
    texts_[std::move(path)] = std::move(text);
}

std::shared_ptr<ContentDocument> ContentLibrary::parseText(const std::string& displayName, std::string text)
{
    ++parses_;
    auto doc = std::make_shared<ContentDocument>();
    doc->file = displayName;
    doc->text = std::move(text);
    ContentErrors errors;
    // Errors go through a list of their own, so the document carries just the problems of this one
    // parse and can repeat them on later loads.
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

bool ContentLibrary::stampOf(const std::filesystem::path& file, Stamp& stamp)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    stamp.size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    stamp.written = std::filesystem::last_write_time(file, ec);
    return !ec;
}

std::shared_ptr<const ContentDocument> ContentLibrary::readFile(const std::filesystem::path& file,
                                                                const std::string& displayName, const Stamp* stamp)
{
    std::error_code ec;
    // With a stamp, stampOf has already found a regular file and its size, so neither is asked for
    // again.
    if (!stamp && !std::filesystem::is_regular_file(file, ec))
        return failed(displayName, std::filesystem::exists(file, ec) ? "not a regular file" : "file not found");
    const uintmax_t size = stamp ? stamp->size : std::filesystem::file_size(file, ec);
    if (ec) return failed(displayName, "cannot read the file: " + ec.message());
    if (size > limits.maxBytes)
        return failed(displayName, "file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed(displayName, "cannot open the file");
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(size));
    // A file that shrank after it was sized yields fewer bytes; the text is cut to what was read,
    // or zero bytes would follow the JSON.
    text.resize(size_t(in.gcount()));
    return parseText(displayName, std::move(text));
}

std::shared_ptr<const ContentDocument> ContentLibrary::loadFile(const std::filesystem::path& file,
                                                                const std::string& displayName)
{
    return readFile(file, displayName, nullptr);
}

void ContentLibrary::reportBroken(const ContentErrors& errors)
{
    for (const ContentError& e : errors.list()) broken_.add(e);
}

std::string ContentLibrary::brokenContentReport() const
{
    std::string report;
    for (const ContentError& e : broken_.list()) report += (report.empty() ? "" : "\n") + e.text();
    // Errors are dropped only once the list is full, so the report already has lines before this
    // one.
    if (broken_.dropped() > 0) report += "\n... and " + std::to_string(broken_.dropped()) + " more";
    return report;
}

std::shared_ptr<const ContentDocument> ContentLibrary::load(const std::string& path)
{
    if (!isContentRelativePath(path) || path.empty())
        return failed(path, "content path '" + path + "' must be relative to content/ and stay inside it");
    auto kept = kept_.find(path);
    if (auto t = texts_.find(path); t != texts_.end()) {
        if (kept != kept_.end()) return kept->second.doc;
        if (t->second.size() > limits.maxBytes)
            return failed(path, "file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        return kept_[path].doc = parseText(path, t->second);
    }
    const std::filesystem::path file = root_ / path;
    // The stamp is taken before the read. A file rewritten afterwards then differs from its kept
    // stamp, and the next load reads it again.
    Stamp stamp;
    if (!stampOf(file, stamp)) {
        // Gone or unreadable: say why, and forget what it held.
        if (kept != kept_.end()) kept_.erase(kept);
        return readFile(file, path, nullptr);
    }
    if (kept != kept_.end() && kept->second.stamp == stamp) return kept->second.doc;
    // Read only what really lies inside the content folder, links followed.
    if (std::string error; ContentPath::resolve(root_, path, error).empty()) {
        if (kept != kept_.end()) kept_.erase(kept);
        return failed(path, error);
    }
    // doc->ok cannot tell a file with bad JSON from one that would not open. The parse counter
    // can: it goes up only when readFile got as far as parseText.
    const size_t parsesBefore = parses_;
    auto doc = readFile(file, path, &stamp);
    // Kept once parsed, bad or not (its errors repeat on every load); a file
    // that could not be opened or is too large is tried again.
    if (parses_ != parsesBefore) kept_[path] = {doc, stamp};
    else if (kept != kept_.end()) kept_.erase(kept);
    return doc;
}

} // namespace eng
