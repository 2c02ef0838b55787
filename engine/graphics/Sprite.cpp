/*
 * Converts the pixel rectangle to 0..1 texture coordinates; a missing or empty texture yields the
 * full range, avoiding division by zero.
 */
#include "engine/graphics/Sprite.h"

namespace eng {

Vec2 Sprite::uvMin() const
{
    if (!texture || texture->empty()) return Vec2(0);
    return {rect.x / float(texture->width()), rect.y / float(texture->height())};
}

Vec2 Sprite::uvMax() const
{
    if (!texture || texture->empty()) return Vec2(1);
    return {(rect.x + rect.z) / float(texture->width()), (rect.y + rect.w) / float(texture->height())};
}

} // namespace eng
