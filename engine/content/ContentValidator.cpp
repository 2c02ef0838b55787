/*
 * Checks a content file by building it into a temporary scene, and for dump writes that scene or
 * prefab back as JSON. validate and dump both go through build, which reads the document, runs a
 * ContentLoader over it from plan to finish and adds to summary_. The scene is local to build, so
 * nothing built for one file is left for the next.
 */
#include "engine/content/ContentValidator.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

ContentValidator::ContentValidator(const TypeRegistry& types, fs::path contentRoot)
    : types_(types), library_(std::move(contentRoot)), engine_(std::make_unique<Engine>(types))
{
}

ContentValidator::~ContentValidator() = default;

// A missing root sets ec, which skips the loop and gives an empty list. The sort is needed because
// directory iteration has no specified order.
std::vector<fs::path> ContentValidator::contentFiles() const
{
    std::vector<fs::path> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(library_.root(), fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string ContentValidator::relativeName(const fs::path& file) const
{
    std::error_code ec;
    fs::path root = fs::weakly_canonical(library_.root(), ec);
    if (ec) return "";
    fs::path full = fs::weakly_canonical(file, ec);
    if (ec) return "";
    // With the root /p/content, /p/content/prefabs/enemy.json gives "prefabs/enemy.json", while
    // /p/a.json gives "../a.json", whose first part marks it as outside.
    fs::path rel = full.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return "";
    return rel.generic_string();
}

std::shared_ptr<const ContentDocument> ContentValidator::read(const fs::path& file)
{
    // Through the library when the file is in the content folder, so scenes
    // and the prefab checks share one parse of each prefab.
    std::string name = relativeName(file);
    if (!name.empty()) return library_.load(name);
    return library_.loadFile(file, file.generic_string());
}

void ContentValidator::validate(const fs::path& file, ContentErrors& errors) { build(file, errors, false); }

nlohmann::json ContentValidator::dump(const fs::path& file, ContentErrors& errors) { return build(file, errors, true); }

nlohmann::json ContentValidator::build(const fs::path& file, ContentErrors& errors, bool write)
{
    ++summary_.files;
    auto doc = read(file);
    // A document that failed to parse goes on instead of returning here, because plan is what
    // copies its read errors into errors.
    if (doc->ok && ContentLoader::kindOf(doc->root) == ContentLoader::Kind::None) {
        ++summary_.other;
        return nullptr;
    }
    auto scene = engine_->makeScene(doc->file, -1);
    ContentLoader loader(types_, library_, errors);
    // Passing plannedCount as the slice builds the whole plan in one call, unless the value budget
    // stops it.
    if (loader.plan(doc)) loader.create(*scene, loader.plannedCount());
    if (loader.kind() == ContentLoader::Kind::Scene) {
        ++summary_.scenes;
        // Absolute references are looked up among the roots of the scene just built; of two roots
        // with one name the first is found.
        loader.finish([&scene](std::string_view name) -> GameObject* {
            for (auto& r : scene->roots())
                if (r->name() == name) return r.get();
            return nullptr;
        });
    } else {
        // A prefab's absolute paths point into whatever scene it is used in.
        if (loader.kind() == ContentLoader::Kind::Prefab) ++summary_.prefabs;
        loader.finish({});
    }
    summary_.objects += int(loader.createdCount());
    if (!write) return nullptr;
    if (loader.kind() == ContentLoader::Kind::Prefab) {
        GameObject* root = loader.firstRoot();
        return {{"prefab", root ? SceneWriter::writeObject(*root) : nlohmann::json()}};
    }
    return SceneWriter::writeScene(*scene);
}

} // namespace eng
