#pragma once
// The showroom's surface materials, written next to the menu's prefabs as
// material files (content/prefabs/menu/materials/NAME.json).
#include <filesystem>
#include <string>

namespace MenuMaterials {

// The asset path of a showroom material: "prefabs/menu/materials/NAME".
std::string path(const std::string& name);
// Writes every showroom material under the content folder; returns the count.
int writeAll(const std::filesystem::path& contentRoot);

}  // namespace MenuMaterials
