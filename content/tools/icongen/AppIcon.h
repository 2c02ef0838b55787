#pragma once
// The game's application icon: a rifle scope's reticle over a dusk moor, on a
// rounded tile. Painted from vector shapes at any size; strokes keep at least
// a pixel or so, so the reticle still reads at 16 x 16.
#include "engine/graphics/Texture.h"

#include <array>

namespace AppIcon {

// The sizes the desktop's hicolor theme is given.
inline constexpr std::array<int, 8> kSizes = {16, 24, 32, 48, 64, 128, 256, 512};

eng::Texture paint(int size);

} // namespace AppIcon
