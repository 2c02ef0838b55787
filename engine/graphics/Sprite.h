#pragma once
// A rectangle of a texture drawn by the UI: icons live together in one atlas
// so a screen of them is one draw. Borders (in pixels) make it nine-sliced:
// corners keep their size and the middle stretches.
#include "engine/graphics/Texture.h"

#include <memory>
#include <string>

namespace eng {

struct Sprite {
    std::string name;                        // its asset path, e.g. "sprites/cash"
    std::shared_ptr<const Texture> texture;
    Vec4 rect{0, 0, 0, 0};                   // x, y (from the bottom), width, height in texture pixels
    Vec4 border{0, 0, 0, 0};                 // left, bottom, right, top in pixels
    Vec2 pivot{0.5f, 0.5f};

    bool isSliced() const { return border.x + border.y + border.z + border.w > 0.0f; }
    Vec2 size() const { return {rect.z, rect.w}; }
    Vec2 uvMin() const;
    Vec2 uvMax() const;
};

} // namespace eng
