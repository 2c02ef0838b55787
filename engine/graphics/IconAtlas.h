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
// Most icons are white where the UI is expected to tint them.
namespace eng {

class GraphicsAssets;

class IconAtlas {
public:
    static constexpr int kCell = 96;
    static constexpr int kSize = 1024;
    static constexpr int kFlagCount = 16;
    static constexpr int kRankCount = 10;

    static void build(GraphicsAssets& assets);
};

} // namespace eng
