#pragma once
// The mission's materials: a few surfaces (asphalt, facades, glass, metal,
// ...) over generated textures. Primitive meshes carry 0..1 uvs per face, so
// a surface on a big box needs a larger texture repeat; the repeat is rounded
// to whole tiles and each surface-and-repeat pair becomes one material file,
// which keeps the static batches few. Colour variety comes from the
// renderers' colour, which batches for free.
#include "engine/graphics/Material.h"

#include <filesystem>
#include <map>
#include <string>

enum class Surface {
    Asphalt, Pavement, Paving, Concrete, Brick, Plaster, Stone, Roof, RoofTiles, Gravel, FacadeOffice,
    FacadePlaster, FacadeBrick, FacadeGlass, Glass, Metal, Corrugated, Wood, Grass, Dirt, Sand, Water, Paint,
    Fabric, Rubber, Lamp, Sandbag, Camo, Rust, Hazard, Signal,
};

class MaterialSet {
public:
    // The material path for a surface repeated `tiles` times across a face.
    std::string use(Surface surface, eng::Vec2 tiles);
    // Repeats for a face of the given size in metres.
    eng::Vec2 tilesFor(Surface surface, float width, float height) const;

    // Writes every material used so far under content/materials/mission/.
    void writeFiles(const std::filesystem::path& contentRoot) const;
    int count() const { return int(used_.size()); }

private:
    std::map<std::string, eng::Material> used_;
};
