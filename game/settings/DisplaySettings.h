#pragma once
// The player's display settings as the platform applies them: the graphics
// level, shadows and dynamic resolution, each stored as 0 (low / on) or 1
// (high / off); any other stored value applies nothing. The settings panel
// applies each as it is changed, the game all of them as it starts, so a
// game started straight into a level draws as the player chose.
namespace eng {
class PrefStore;
class QualitySettings;
}

namespace DisplaySettings {

void applyGraphics(eng::QualitySettings& quality, int value);
void applyShadow(eng::QualitySettings& quality, int value);
void applyDynamicResolution(eng::QualitySettings& quality, int value);
void applyStored(const eng::PrefStore& prefs, eng::QualitySettings& quality);

} // namespace DisplaySettings
