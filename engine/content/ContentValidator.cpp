/*
 * Checks content files with the readers and loaders the engine has for them, and collects what
 * they complain about in the caller's ContentErrors. validate picks a kind from a file's place and
 * extension, or from its JSON when those do not tell, and passes it to the matching check. Scenes
 * and prefabs are really built into a scratch scene, which dump can also write back out as JSON.
 * The checks share one ContentLibrary, so a prefab used by many scenes is parsed once, and the
 * summary grows with each file.
 */
#include "engine/content/ContentValidator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationReader.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentPath.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/TextureFile.h"
#include "engine/input/InputMap.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isContentExtension(const fs::path& p)
{
    const fs::path ext = p.extension();
    return ext == ".json" || ext == ".wav" || ext == ".ogg" || ext == ".png";
}

// A reader's pointer for the file as a whole is "/" or empty; errors use empty.
std::string pointer(const std::string& path) { return path == "/" ? std::string() : path; }

// Messages a reader logged while it worked (a clip a controller could not load, a texture a
// material names), as errors of the file being checked.
void addLogged(const LogCapture& log, const std::string& file, ContentErrors& errors)
{
    // Only lines that start with "error: " count, and its 7 characters are cut off: "error: no
    // clip" becomes "no clip". Other log lines are ignored, and ContentErrors drops repeats.
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("error: ", 0) != 0) continue;
        errors.add(file, "", line.substr(7));
    }
}

} // namespace

ContentValidator::ContentValidator(const TypeRegistry& types, fs::path contentRoot)
    : types_(types),
      library_(contentRoot),
      engine_(std::make_unique<Engine>(types)),
      graphics_(std::make_unique<GraphicsAssets>(std::move(contentRoot)))
{
}

// Defined where Engine and GraphicsAssets are complete types, which a unique_ptr needs to delete
// them.
ContentValidator::~ContentValidator() = default;

std::vector<fs::path> ContentValidator::contentFiles() const
{
    std::vector<fs::path> out;
    std::error_code ec;
    // A root that cannot be opened sets ec, and the list comes back empty.
    fs::recursive_directory_iterator it(library_.root(), fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!isContentExtension(it->path())) continue;
        // A folder named like a file is reported, and not walked into as one.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        out.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes files get checked and reported in the same
    // order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

ContentValidator::Kind ContentValidator::kindOf(const std::string& relativeName)
{
    // Order decides here. "scenes" counts only as the top folder and wins over the rest, so
    // scenes/materials/a.json is a scene. The animation and material folders count at any depth
    // and come before prefabs, so prefabs/enemy/materials/a.json is a material.
    const fs::path p(relativeName);
    if (p.extension() == ".wav" || p.extension() == ".ogg") return Kind::Sound;
    if (p.extension() == ".png") return Kind::Image;
    if (p.extension() != ".json") return Kind::Other;
    const std::string top = p.begin() == p.end() ? std::string() : p.begin()->string();
    if (top == "scenes") return Kind::Scene;
    for (const fs::path& part : p.parent_path()) {
        if (part == "animations") return Kind::Clip;
        if (part == "animators") return Kind::Animator;
        if (part == "materials") return Kind::Material;
    }
    if (top == "input") return Kind::InputMap;
    if (top == "prefabs") return Kind::Prefab;
    return Kind::Other;
}

std::string ContentValidator::relativeName(const fs::path& file) const
{
    std::error_code ec;
    // Both sides are resolved through links before they are compared, so different spellings of
    // one file get one name, and a link that leads out of the content folder gives an empty name.
    // Empty is also the answer when either path cannot be resolved.
    fs::path root = fs::weakly_canonical(library_.root(), ec);
    if (ec) return "";
    fs::path full = fs::weakly_canonical(file, ec);
    if (ec) return "";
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

void ContentValidator::count(Kind kind)
{
    switch (kind) {
    case Kind::Scene: ++summary_.scenes; break;
    case Kind::Prefab: ++summary_.prefabs; break;
    case Kind::Clip: ++summary_.clips; break;
    case Kind::Animator: ++summary_.animators; break;
    case Kind::Material: ++summary_.materials; break;
    case Kind::InputMap: ++summary_.inputMaps; break;
    case Kind::Sound: ++summary_.sounds; break;
    case Kind::Image: ++summary_.images; break;
    case Kind::Other: ++summary_.other; break;
    }
}

void ContentValidator::validate(const fs::path& file, ContentErrors& errors)
{
    // Counted before any check, so a missing file or a folder raises files without raising the
    // count of a kind.
    ++summary_.files;
    const std::string rel = relativeName(file);
    const std::string name = rel.empty() ? file.generic_string() : rel;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        errors.add(name, "", fs::is_directory(file, ec) ? "a folder where a file should be"
                             : fs::exists(file, ec)   ? "not a regular file"
                                                      : "file not found");
        return;
    }
    // Outside the content folder only the extension tells sounds and images; JSON says what it is.
    Kind kind = rel.empty() ? kindOf("elsewhere/" + file.filename().string()) : kindOf(rel);
    if (kind == Kind::Sound || kind == Kind::Image) {
        count(kind);
        std::string error;
        if (kind == Kind::Sound) {
            bool read = false;
            if (file.extension() == ".ogg") {
                // The game opens the decoder only when the clip first plays; a stream it cannot
                // open would play as silence, so it is opened here, once.
                const auto clip = OggReader::readFile(file, error);
                read = clip != nullptr;
                if (clip && !VorbisDecoder(clip->encoded()).ok()) {
                    read = false;
                    error = "the Vorbis stream does not decode (its setup header is damaged)";
                }
            } else {
                read = WavReader::readFile(file, error) != nullptr;
            }
            if (!read) {
                // The WAV reader puts the path in front of its message, and errors.add names the
                // file too. Cutting the prefix keeps the file from being named twice; a message
                // without it passes unchanged.
                const std::string prefix = file.string() + ": ";
                errors.add(name, "", error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
            }
        } else if (TextureFile::load(file.string(), &error).empty()) {
            errors.add(name, "", error);
        }
        return;
    }

    auto doc = read(file);
    // A file whose place says nothing is judged by its top level, so a scene kept elsewhere still
    // gets the full check. One that did not parse stays Other and has its syntax errors copied at
    // the end.
    if (kind == Kind::Other && doc->ok) {
        const ContentLoader::Kind held = ContentLoader::kindOf(doc->root);
        if (held == ContentLoader::Kind::Scene) kind = Kind::Scene;
        if (held == ContentLoader::Kind::Prefab) kind = Kind::Prefab;
    }
    count(kind);
    switch (kind) {
    case Kind::Scene:
    case Kind::Prefab: build(doc, kind, errors, false); return;
    case Kind::Clip: checkClip(*doc, errors); return;
    case Kind::Animator: checkAnimator(*doc, errors); return;
    case Kind::Material: checkMaterial(*doc, errors); return;
    case Kind::InputMap: checkInputMap(*doc, errors); return;
    default: break;
    }
    for (const ContentError& e : doc->readErrors) errors.add(e);  // syntax only
}

void ContentValidator::validateBuildList(const std::vector<std::string>& sceneNames, ContentErrors& errors)
{
    // Tests only that each scene has a file; what the file holds is validate's work.
    for (const std::string& scene : sceneNames)
        validateRequiredFile(ContentLibrary::sceneFile(scene), "scene '" + scene + "' of the build list", errors);
}

void ContentValidator::validateRequiredFile(const std::string& file, const std::string& role, ContentErrors& errors)
{
    std::error_code ec;
    const fs::path path = library_.root() / file;
    if (!fs::exists(path, ec))
        errors.add(file, "", role + " has no file");
    else if (!fs::is_regular_file(path, ec))
        errors.add(file, "", role + " is a folder, not a file");
}

nlohmann::json ContentValidator::dump(const fs::path& file, ContentErrors& errors)
{
    ++summary_.files;
    auto doc = read(file);
    // A document that did not read counts as a scene and still goes on to build, where the loader
    // is given it. JSON that reads well but is neither a scene nor a prefab returns null without
    // an error.
    const ContentLoader::Kind held = doc->ok ? ContentLoader::kindOf(doc->root) : ContentLoader::Kind::None;
    if (doc->ok && held == ContentLoader::Kind::None) {
        ++summary_.other;
        return nullptr;
    }
    const Kind kind = held == ContentLoader::Kind::Prefab ? Kind::Prefab : Kind::Scene;
    count(kind);
    return build(doc, kind, errors, true);
}

nlohmann::json ContentValidator::build(const std::shared_ptr<const ContentDocument>& doc, Kind expected,
                                       ContentErrors& errors, bool write)
{
    // A document that did not parse has no top level to judge, so it goes straight to the loader.
    // For one that did, the wrong kind is reported with its line and nothing is built.
    if (doc->ok) {
        // Where the game looks for a scene (or a prefab) it must find one.
        const ContentLoader::Kind held = ContentLoader::kindOf(doc->root);
        if (expected == Kind::Scene && held != ContentLoader::Kind::Scene) {
            errors.add(doc->file, "", "a scene file must hold {\"scene\": NAME, \"objects\": [...]}, got " +
                                          std::string(doc->root.is_object() ? "another object" : doc->root.type_name()));
            errors.locate(doc->file, doc->text);
            return nullptr;
        }
        if (expected == Kind::Prefab && held != ContentLoader::Kind::Prefab) {
            errors.add(doc->file, "", "a prefab file must hold {\"prefab\": OBJECT}");
            errors.locate(doc->file, doc->text);
            return nullptr;
        }
    }
    // Declared before the loader, so it is destroyed after it: the loader holds plain pointers to
    // objects the scene owns.
    auto scene = engine_->makeScene(doc->file, -1);
    ContentLoader loader(types_, library_, errors);
    // Asking for the whole planned count builds everything in one call, with no frames to spread
    // it over.
    if (loader.plan(doc)) loader.create(*scene, loader.plannedCount());
    if (loader.kind() == ContentLoader::Kind::Scene) {
        // Absolute references start at a root object, found by name in the scratch scene. When two
        // roots share a name, the first one answers. finish must follow create, since the objects
        // have to exist before references can be linked.
        loader.finish([&scene](std::string_view name) -> GameObject* {
            for (auto& r : scene->roots())
                if (r->name() == name) return r.get();
            return nullptr;
        });
    } else {
        // A prefab's absolute paths point into whatever scene it is used in.
        loader.finish({});
    }
    summary_.objects += int(loader.createdCount());
    if (!write) return nullptr;
    if (loader.kind() == ContentLoader::Kind::Prefab) {
        GameObject* root = loader.firstRoot();
        // nlohmann reads the inner pair as a key and its value, giving an object with one member.
        // Without a root object the value is null.
        return {{"prefab", root ? SceneWriter::writeObject(*root) : nlohmann::json()}};
    }
    return SceneWriter::writeScene(*scene);
}

void ContentValidator::checkClip(const ContentDocument& doc, ContentErrors& errors)
{
    for (const ContentError& e : doc.readErrors) errors.add(e);
    if (!doc.ok) return;
    AnimationReader::Problem problem;
    // The reader works from the text and stops at one problem with a JSON pointer; locate then
    // turns that pointer into a line.
    if (!AnimationReader::readClip(doc.text, doc.file, problem)) {
        errors.add(doc.file, pointer(problem.path), problem.reason);
        errors.locate(doc.file, doc.text);
    }
}

void ContentValidator::checkAnimator(const ContentDocument& doc, ContentErrors& errors)
{
    for (const ContentError& e : doc.readErrors) errors.add(e);
    if (!doc.ok) return;
    AnimationLibrary clips(library_.root());
    AnimationReader::Problem problem;
    // Must exist before readController runs, or the messages about clips would go by uncaught.
    LogCapture log;  // why a clip a state names could not be loaded
    if (!AnimationReader::readController(doc.text, doc.file, clips, problem)) {
        errors.add(doc.file, pointer(problem.path), problem.reason);
        errors.locate(doc.file, doc.text);
        // Comes after locate, which gives a line to every error of this file that has none; added
        // earlier, these would get one as well.
        addLogged(log, doc.file, errors);  // about other files: no line of this one
    }
}

void ContentValidator::checkMaterial(const ContentDocument& doc, ContentErrors& errors)
{
    Material material;
    GraphicsAssets::readMaterial(doc, material, errors);
    if (material.mainTexture.empty()) return;
    // The texture must be one the game can draw: built in, or a PNG inside the content folder.
    LogCapture log;
    if (!graphics_->texture(material.mainTexture.path)) {
        // A separate list serves to pick the logged errors apart; just the first reason is used,
        // as the tail of one message.
        ContentErrors found;
        addLogged(log, doc.file, found);
        std::string why = found.list().empty() ? "" : ": " + found.list().front().reason;
        errors.add(doc.file, "/mainTexture",
                   "no texture '" + material.mainTexture.path + "' (neither built in nor a PNG in the content folder)" +
                       (why.find("unknown texture") == std::string::npos ? why : std::string()));
        errors.locate(doc.file, doc.text);
    }
}

void ContentValidator::checkInputMap(const ContentDocument& doc, ContentErrors& errors)
{
    for (const ContentError& e : doc.readErrors) errors.add(e);
    if (!doc.ok) return;
    std::vector<std::string> problems;
    InputMap map;
    // The parsed map is thrown away; only its problems matter. Each is a line with file, pointer
    // and reason in one string, which addMessage splits so that locate has a pointer to look up.
    if (!map.parse(doc.text, doc.file, problems))
        for (const std::string& p : problems) errors.addMessage(doc.file, p);
    errors.locate(doc.file, doc.text);
}

} // namespace eng
