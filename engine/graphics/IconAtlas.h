#pragma once
// Paints the built-in sprites (UI shapes, icons, flags, ranks) into one atlas
// texture at load time and registers each under "sprites/NAME":
//   UI shapes: white, circle, ring, rounded (nine-sliced), rounded_small, panel,
//              button, glow, gradient
//   icons:     cash, gold, energy, healthkit, scanner, grip, scope, magazine,
//              muzzle, lock, star, star_empty, trophy, arrow, arrow_left,
//              arrow_up, arrow_down, play, pause, gear, close, check, plus,
//              minus, heart, home, clock, info, sound_on, sound_off, bullet,
//              target, cart, calendar
//   flags:     flags/0 .. flags/15
//   ranks:     ranks/0 .. ranks/9
// Most icons are white where the UI is expected to tint them. Each icon is
// painted the first time its sprite is asked for, so start-up pays only for
// what the first screen shows.
#include "engine/graphics/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class GraphicsAssets;
class VectorPainter;

class IconAtlas {
public:
    static constexpr int kCell = 96;
    static constexpr int kPerRow = 10;  // cells across; the atlas is as tall as its cells need
    static constexpr int kFlagCount = 16;
    static constexpr int kRankCount = 10;

    IconAtlas();
    // Registers every sprite, unpainted, under "sprites/NAME".
    void registerSprites(GraphicsAssets& assets) const;
    // Paints the sprite's cell if it is one of ours and not painted yet.
    void ensurePainted(std::string_view spriteName);
    const std::shared_ptr<Texture>& texture() const { return atlas_; }

private:
    using Paint = std::function<void(VectorPainter&)>;
    struct Entry {
        int cell;
        Paint paint;
        float border;
        bool painted;
    };
    void add(const std::string& name, Paint paint, float sliceBorder = 0.0f);

    std::shared_ptr<Texture> atlas_;
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace eng
