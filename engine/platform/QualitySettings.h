#pragma once
// The table of quality levels the renderer reads, the current level and the
// player's shadow setting. Level 1 is the game's "low" and level 4 its "high".
// The shadow setting is separate from the level: changing one leaves the other.
#include <array>
#include <string>
#include <string_view>

namespace eng {

enum class ShadowQuality { Disable, HardOnly, All };

struct QualityLevel {
    const char* name;
    float resolutionScale;   // fraction of the window's pixels drawn
    ShadowQuality shadows;   // the most this level draws
    float shadowDistance;    // metres from the camera
    int shadowMapSize;       // texels per side
    int antiAliasing;        // samples per pixel; 0 is off
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kLow = 1;
    static constexpr int kHigh = 4;

    int levelCount() const { return kLevelCount; }
    const QualityLevel& level(int index) const;  // clamped into the table
    int currentLevel() const { return current_; }
    const QualityLevel& current() const { return level(current_); }
    // Out-of-range indices are clamped (content and save data may hold anything).
    // Does nothing while a level is held.
    void setLevel(int index);
    // A level chosen for this run only (the command line's): the settings
    // panel re-applying the stored setting as each scene starts leaves it, and
    // the stored setting stays as the player chose it for the next run.
    void holdLevel(int index);
    bool levelHeld() const { return held_; }
    // -1 if no level has that name.
    int levelIndex(std::string_view name) const;

    ShadowQuality shadows() const { return shadows_; }
    void setShadows(ShadowQuality q) { shadows_ = q; }

    // The 3D view drawn below the window's size when frames run late, so the
    // frame rate holds (the UI stays at full size). Off unless the game turns it on.
    bool dynamicResolution() const { return dynamicResolution_; }
    void setDynamicResolution(bool on) { dynamicResolution_ = on; }

    // What the renderer draws with: the level's shadows capped by the setting.
    ShadowQuality effectiveShadows() const;
    bool shadowsEnabled() const { return effectiveShadows() != ShadowQuality::Disable; }

private:
    static const std::array<QualityLevel, kLevelCount> kLevels;
    int current_ = kLow;
    bool held_ = false;
    ShadowQuality shadows_ = ShadowQuality::All;
    bool dynamicResolution_ = false;
};

} // namespace eng
