#pragma once
// The attachment demo's animation: a fitted part drops into its mount with a
// bounce and raises the spark event. Written next to the menu's prefabs.
#include <filesystem>
#include <string>

namespace MenuAnimations {

// The controller the display rifles' mounts run ("prefabs/menu/animators/AttachDemo.json").
std::string attachController();
// Writes the clip and its controller; returns the number of files.
int writeAll(const std::filesystem::path& contentRoot);

}  // namespace MenuAnimations
