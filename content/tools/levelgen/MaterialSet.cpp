/*
 * Turns a surface kind and a wanted repeat into a material path, and at the end writes one JSON
 * file per distinct path. A caller gets fractional repeats from tilesFor and hands them to use,
 * which rounds them, builds the name and records the material in used_. Nothing reaches the disk
 * until writeFiles goes through that map, so it has to run after the last call to use.
 */
#include "MaterialSet.h"

#include "JsonFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct SurfaceInfo {
    const char* name;
    const char* texture;   // engine texture path; empty: plain colour
    float tileWidth;       // metres one texture repeat covers
    float tileHeight;
    float smoothness;
    eng::Color emission;
    bool transparent;
    // Defaults to false, so only a row that needs it spells out an eighth value.
    bool unlit = false;  // the renderer's colour exactly, whatever the light
};

const SurfaceInfo& info(Surface s)
{
    // The enum's integer value picks the row, so the rows must stand in exactly the order of
    // Surface in the header. A new surface needs its row at the matching place; one inserted
    // elsewhere shifts the surfaces after it onto the wrong materials.
    static const SurfaceInfo table[] = {
        {"asphalt", "textures/asphalt", 6, 6, 0.05f, {0, 0, 0, 0}, false},
        {"pavement", "materials/mission/tex/pavement", 3, 3, 0.1f, {0, 0, 0, 0}, false},
        {"paving", "materials/mission/tex/paving", 4, 4, 0.1f, {0, 0, 0, 0}, false},
        {"concrete", "textures/concrete", 4, 4, 0.1f, {0, 0, 0, 0}, false},
        {"brick", "textures/bricks", 1.6f, 1.6f, 0.05f, {0, 0, 0, 0}, false},
        {"plaster", "textures/noise", 6, 6, 0.05f, {0, 0, 0, 0}, false},
        {"stone", "materials/mission/tex/stone", 3, 3, 0.15f, {0, 0, 0, 0}, false},
        {"roof", "materials/mission/tex/gravel", 5, 5, 0.02f, {0, 0, 0, 0}, false},
        {"rooftiles", "materials/mission/tex/rooftiles", 3, 3, 0.1f, {0, 0, 0, 0}, false},
        {"gravel", "materials/mission/tex/gravel", 5, 5, 0.02f, {0, 0, 0, 0}, false},
        {"facade_office", "materials/mission/tex/facade_office", 3.5f, 3.5f, 0.35f, {0, 0, 0, 0}, false},
        {"facade_plaster", "materials/mission/tex/facade_plaster", 4, 3.5f, 0.1f, {0, 0, 0, 0}, false},
        {"facade_brick", "materials/mission/tex/facade_brick", 4, 3.5f, 0.1f, {0, 0, 0, 0}, false},
        {"facade_glass", "materials/mission/tex/facade_glass", 3, 3.6f, 0.7f, {0, 0, 0, 0}, false},
        {"glass", "", 1, 1, 0.85f, {0, 0, 0, 0}, false},
        {"metal", "textures/metal", 2, 2, 0.5f, {0, 0, 0, 0}, false},
        {"corrugated", "materials/mission/tex/corrugated", 3, 3, 0.35f, {0, 0, 0, 0}, false},
        {"wood", "textures/planks", 1.2f, 1.2f, 0.1f, {0, 0, 0, 0}, false},
        {"grass", "textures/grass", 6, 6, 0.02f, {0, 0, 0, 0}, false},
        {"dirt", "textures/dirt", 6, 6, 0.02f, {0, 0, 0, 0}, false},
        {"sand", "materials/mission/tex/sand", 6, 6, 0.02f, {0, 0, 0, 0}, false},
        {"water", "materials/mission/tex/water", 12, 12, 0.9f, {0, 0, 0, 0}, false},
        {"paint", "", 1, 1, 0.2f, {0, 0, 0, 0}, false},
        {"fabric", "textures/noise", 2, 2, 0.05f, {0, 0, 0, 0}, false},
        {"rubber", "", 1, 1, 0.15f, {0, 0, 0, 0}, false},
        {"lamp", "", 1, 1, 0.3f, {1.0f, 0.92f, 0.7f, 0.9f}, false},
        {"sandbag", "materials/mission/tex/sandbag", 1.5f, 1.0f, 0.02f, {0, 0, 0, 0}, false},
        {"camo", "textures/camo_woodland", 4, 4, 0.05f, {0, 0, 0, 0}, false},
        {"rust", "materials/mission/tex/rust", 3, 3, 0.25f, {0, 0, 0, 0}, false},
        {"hazard", "materials/mission/tex/hazard", 1, 1, 0.2f, {0, 0, 0, 0}, false},
        // Indicators that must keep their colour in shade and at dusk (health bars).
        {"signal", "", 1, 1, 0.0f, {0, 0, 0, 0}, false, true},
    };
    return table[static_cast<int>(s)];
}

// Whole repeats from a short ladder, so that many sizes share a material.
float roundTiles(float t)
{
    static const float ladder[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};
    float best = ladder[0];
    // Distance is measured on logarithms, so the ratio counts and not the difference: 10 lies 1.25
    // times above 8 but only 1.2 times below 12, and becomes 12. Values under 1, zero included,
    // end at 1, and those over 256 at 256.
    for (float step : ladder)
        if (std::abs(std::log(t / step)) < std::abs(std::log(t / best))) best = step;
    return best;
}

std::string number(float v)
{
    char buf[16];
    // %g drops trailing zeros, so 4.0 gives "4" in the file name.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

nlohmann::json colorJson(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

eng::Vec2 MaterialSet::tilesFor(Surface s, float width, float height) const
{
    const SurfaceInfo& i = info(s);
    // The result is not rounded here. An office facade of 20 by 7 m with 3.5 m tiles gives about
    // 5.7 by 2, which use turns into facade_office_6x2.
    return {width / i.tileWidth, height / i.tileHeight};
}

std::string MaterialSet::use(Surface s, eng::Vec2 tiles)
{
    const SurfaceInfo& i = info(s);
    eng::Vec2 t(1.0f);
    // Surfaces without a texture stay at 1 by 1 whatever their size, so they share a single
    // material each.
    if (i.texture[0] != '\0') t = {roundTiles(tiles.x), roundTiles(tiles.y)};
    std::string name = i.name;
    if (t.x != 1.0f || t.y != 1.0f) name += "_" + number(t.x) + "x" + number(t.y);
    const std::string path = "materials/mission/" + name;
    // The path fixes both surface and repeat, so a second request would build the same material
    // and is skipped.
    if (!used_.count(path)) {
        eng::Material m;
        m.mainTexture.path = i.texture;
        m.textureScale = t;
        m.smoothness = i.smoothness;
        m.emission = i.emission;
        m.transparent = i.transparent;
        m.unlit = i.unlit;
        used_[path] = m;
    }
    return path;
}

void MaterialSet::writeFiles(const std::filesystem::path& contentRoot) const
{
    const std::filesystem::path dir = contentRoot / "materials" / "mission";
    // The directory must exist before it is iterated below, which would throw otherwise.
    std::filesystem::create_directories(dir);
    // Files of an earlier run that this one no longer uses go away.
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
    for (auto& [path, m] : used_) {
        nlohmann::json j = nlohmann::json::object();
        if (!m.mainTexture.path.empty()) j["mainTexture"] = m.mainTexture.path;
        if (m.textureScale != eng::Vec2(1.0f)) j["textureScale"] = {m.textureScale.x, m.textureScale.y};
        j["smoothness"] = m.smoothness;
        // Alpha decides whether a surface glows: in the table only the lamp has it above zero, so
        // the others get no emission key.
        if (m.emission.a > 0.0f) j["emission"] = colorJson(m.emission);
        if (m.transparent) j["transparent"] = true;
        if (m.unlit) j["unlit"] = true;
        // The recorded path already begins with materials/mission/, hence the join with
        // contentRoot and not with dir.
        const std::filesystem::path file = contentRoot / (path + ".json");
        writeContentFile(file, j.dump(2) + "\n");
    }
}
