// Feeds arbitrary bytes to the game's readers for every kind of content file.
// The first byte picks the kind (its value modulo 8: the seeds in corpus/
// start with the digits '0' to '7'); the rest is the file:
//   0 a scene file and two prefab files (split at lines of "----"), built,
//     written back out and loaded again
//   1 an animation clip      2 an animator controller (one clip is known)
//   3 a material file        4 an input map
//   5 a WAV sound            6 an Ogg Vorbis sound (read, then decoded)
//   7 a PNG image
// With TESSMOOR_FUZZ_KIND=N in the environment every input is of kind N (its
// first byte is then ignored), so that one kind can be run on its own for a
// bounded time and its figures kept apart.
// Any crash, leak, hang or undefined behaviour is a bug: bad content must only
// ever produce error messages.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationReader.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/TextureFile.h"
#include "engine/input/InputMap.h"
#include "tests/engine/content/ContentTestTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> split(std::string_view data)
{
    std::vector<std::string> parts;
    const std::string_view mark = "\n----\n";
    while (parts.size() < 2) {
        size_t at = data.find(mark);
        if (at == std::string_view::npos) break;
        parts.emplace_back(data.substr(0, at));
        data.remove_prefix(at + mark.size());
    }
    parts.emplace_back(data);
    return parts;
}

size_t load(const eng::TypeRegistry& types, eng::ContentLibrary& library, const std::string& file,
            nlohmann::json* written)
{
    eng::Engine engine(types);
    auto scene = engine.makeScene("Fuzz", -1);
    eng::ContentErrors errors;
    eng::ContentLoader loader(types, library, errors);
    if (loader.plan(library.load(file))) loader.create(*scene, loader.plannedCount());
    loader.finish([&](std::string_view name) -> eng::GameObject* {
        for (auto& r : scene->roots())
            if (r->name() == name) return r.get();
        return nullptr;
    });
    for (const eng::ContentError& e : errors.list()) (void)e.text();
    if (written) *written = eng::SceneWriter::writeScene(*scene);
    return loader.createdCount();
}

void fuzzScene(std::string_view text)
{
    static eng::TypeRegistry* types = [] {
        auto* t = new eng::TypeRegistry();
        contenttest::registerContentTestTypes(*t);
        return t;
    }();
    std::vector<std::string> parts = split(text);
    eng::ContentLibrary library("/nonexistent/content");
    // Small limits keep each run quick without losing any code path.
    library.limits.maxBytes = 1 << 16;
    library.limits.maxElements = 2000;
    library.addText("scenes/Fuzz.json", parts[0]);
    if (parts.size() > 1) library.addText("prefabs/a.json", parts[1]);
    if (parts.size() > 2) library.addText("prefabs/b.json", parts[2]);

    nlohmann::json written;
    load(*types, library, "scenes/Fuzz.json", &written);

    // What the writer produces must load again.
    if (written.is_object() && !written["objects"].empty()) {
        library.addText("scenes/Again.json", written.dump());
        load(*types, library, "scenes/Again.json", nullptr);
    }
}

void fuzzClip(std::string_view text)
{
    eng::AnimationReader::Problem problem;
    auto clip = eng::AnimationReader::readClip(text, "animations/fuzz.json", problem);
    if (!clip) return;
    // Evaluate every curve and pass the events over a few frames, as a playing clip does.
    std::vector<const eng::AnimationEvent*> events;
    for (int frame = -2; frame < 20; ++frame) {
        const float t = float(frame) * 0.1f;
        for (int target = 0; target < clip->targetCount(); ++target)
            for (int p = 0; p < eng::kClipPropertyCount; ++p)
                if (const eng::AnimationCurve* c = clip->curve(target, eng::ClipProperty(p))) (void)c->evaluate(t);
        events.clear();
        clip->collectEvents(t, t + 0.1f, clip->wrapMode(), frame == -2, events);
    }
}

void fuzzController(std::string_view text)
{
    static const auto known = [] {
        std::string error;
        return eng::AnimationReader::readClip(
            R"({"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 2]]}]})",
            "animations/known.json", error);
    }();
    eng::AnimationLibrary library("/nonexistent/content");
    library.addClip("animations/known.json", known);
    eng::AnimationReader::Problem problem;
    (void)eng::AnimationReader::readController(text, "animators/fuzz.json", library, problem);
}

void fuzzMaterial(std::string_view text)
{
    eng::ContentLibrary library("/nonexistent/content");
    library.addText("materials/fuzz.json", std::string(text));
    eng::ContentErrors errors;
    eng::Material material;
    eng::GraphicsAssets::readMaterial(*library.load("materials/fuzz.json"), material, errors);
    for (const eng::ContentError& e : errors.list()) (void)e.text();
}

void fuzzInputMap(std::string_view text)
{
    eng::InputMap map;
    std::vector<std::string> errors;
    if (map.parse(text, "input/fuzz.json", errors))
        for (const auto& axis : map.axes()) (void)map.find(axis.name);
}

void fuzzSound(std::string_view bytes, bool ogg)
{
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    std::string error;
    if (!ogg) {
        (void)eng::WavReader::readBytes(data, "audio/fuzz.wav", error);
        return;
    }
    auto clip = eng::OggReader::readBytes(std::move(data), "audio/fuzz.ogg", error);
    // Decode what a short effect would play; a damaged stream must give silence, not a fault.
    if (clip && !clip->isStreamed()) (void)clip->decodedTo(std::min<int64_t>(clip->frames(), 48000));
}

void fuzzImage(std::string_view bytes)
{
    std::string error;
    (void)eng::TextureFile::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &error);
}

} // namespace

namespace {
int fixedKind = -1;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* kind = std::getenv("TESSMOOR_FUZZ_KIND"); kind && *kind >= '0' && *kind <= '7' && !kind[1])
        fixedKind = *kind - '0';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // Readers report into the log; the fuzzer has no use for it.
    eng::LogCapture quiet;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (fixedKind >= 0 ? fixedKind : data[0] % 8) {
    case 0: fuzzScene(file); break;
    case 1: fuzzClip(file); break;
    case 2: fuzzController(file); break;
    case 3: fuzzMaterial(file); break;
    case 4: fuzzInputMap(file); break;
    case 5: fuzzSound(file, false); break;
    case 6: fuzzSound(file, true); break;
    case 7: fuzzImage(file); break;
    }
    return 0;
}
