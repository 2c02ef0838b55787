/*
 * Writes a fixed table of eight surface materials as JSON files, one per entry. path() gives the
 * asset path that scene code uses for the same entry, so its folder has to stay in step with the
 * one writeAll creates.
 */
#include "MenuMaterials.h"

#include "levelgen/JsonFormat.h"

#include <nlohmann/json.hpp>

namespace MenuMaterials {

namespace {

// The name becomes the file's stem, and ordered_json keeps the keys in the order written below.
struct MaterialFile {
    const char* name;
    nlohmann::ordered_json json;
};

std::vector<MaterialFile> materialFiles()
{
    using J = nlohmann::ordered_json;
    // In these braces a list of pairs that start with a string becomes an object, while a list of
    // numbers such as {6, 6} stays an array.
    return {
        {"floor", J{{"color", {0.34, 0.35, 0.36, 1}}, {"mainTexture", "textures/concrete"}, {"textureScale", {6, 6}},
                    {"smoothness", 0.25}}},
        {"wall", J{{"color", {0.2, 0.22, 0.21, 1}}, {"mainTexture", "textures/concrete"}, {"textureScale", {8, 3}},
                   {"smoothness", 0.05}}},
        {"camo_net", J{{"color", {0.55, 0.6, 0.5, 1}}, {"mainTexture", "textures/camo_woodland"},
                       {"textureScale", {3, 1.5}}, {"smoothness", 0.05}}},
        {"crate", J{{"color", {0.62, 0.55, 0.4, 1}}, {"mainTexture", "textures/planks"}, {"smoothness", 0.1}}},
        {"steel", J{{"color", {0.28, 0.3, 0.31, 1}}, {"mainTexture", "textures/metal"}, {"smoothness", 0.7}}},
        {"sandbag", J{{"color", {0.55, 0.5, 0.38, 1}}, {"mainTexture", "textures/noise"}, {"textureScale", {2, 1}},
                      {"smoothness", 0.05}}},
        {"stripe", J{{"color", {0.93, 0.66, 0.16, 1}}, {"smoothness", 0.2}}},
        {"lamp", J{{"color", {1, 0.9, 0.7, 1}}, {"unlit", true}}},
    };
}

}  // namespace

// No extension here; writeAll adds ".json" on disk.
std::string path(const std::string& name) { return "prefabs/menu/materials/" + name; }

int writeAll(const std::filesystem::path& contentRoot)
{
    const auto dir = contentRoot / "prefabs" / "menu" / "materials";
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const MaterialFile& s : materialFiles()) {
        writeContentFile(dir / (std::string(s.name) + ".json"), s.json.dump(2) + "\n");
        ++n;
    }
    return n;
}

}  // namespace MenuMaterials
