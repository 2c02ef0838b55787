#pragma once
// Paints the mission's own tiling textures (facades with windows, paving,
// roof tiles, corrugated sheet, water, sandbags, ...) and writes them as PNG
// under content/materials/mission/tex/, where the material files name them.
// Every texture is a pure function of its seed, so a rerun writes the same bytes.
#include <filesystem>

namespace TexturePainter {

void writeAll(const std::filesystem::path& contentRoot);

}  // namespace TexturePainter
