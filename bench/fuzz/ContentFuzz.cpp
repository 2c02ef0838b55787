// Feeds arbitrary bytes to the content loader as a scene file and two prefab
// files (split at lines of "----"), then writes what was built back out and
// loads that too. Any crash, leak or undefined behaviour is a bug: bad content
// must only ever produce error messages.
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/SceneWriter.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentTestTypes.h"

#include <cstddef>
#include <cstdint>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static eng::TypeRegistry* types = [] {
        auto* t = new eng::TypeRegistry();
        contenttest::registerContentTestTypes(*t);
        return t;
    }();

    std::vector<std::string> parts = split(std::string_view(reinterpret_cast<const char*>(data), size));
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
    return 0;
}
