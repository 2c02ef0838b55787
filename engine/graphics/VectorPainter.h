#pragma once
// Draws anti-aliased vector shapes into a square cell of a texture: the icons
// and UI shapes are painted with it at load time. Coordinates are in cell
// units, 0..1 from the bottom-left corner, so an icon is resolution-free.
#include "engine/graphics/Texture.h"

#include <functional>
#include <vector>

namespace eng {

class VectorPainter {
public:
    VectorPainter(Texture& target, int cellX, int cellY, int cellSize);

    void circle(const Vec2& center, float radius, const Color& c);
    void ring(const Vec2& center, float radius, float thickness, const Color& c);
    // A pie slice between two angles in degrees (0 = +X, counter-clockwise).
    void pie(const Vec2& center, float radius, float fromDeg, float toDeg, const Color& c);
    void rect(const Vec2& min, const Vec2& max, const Color& c);
    void roundedRect(const Vec2& min, const Vec2& max, float radius, const Color& c);
    void line(const Vec2& a, const Vec2& b, float width, const Color& c);
    void polyline(const std::vector<Vec2>& points, float width, const Color& c, bool closed = false);
    void polygon(const std::vector<Vec2>& points, const Color& c);
    // A five-pointed star.
    void star(const Vec2& center, float outer, float inner, const Color& c, float rotationDeg = 90.0f);

    int cellSize() const { return size_; }
    // While on, shapes cut holes (reduce alpha) instead of painting.
    void setErase(bool on) { erase_ = on; }

private:
    // Signed distance in cell units: negative inside.
    using Sdf = std::function<float(const Vec2&)>;
    void paint(const Vec2& min, const Vec2& max, const Sdf& sdf, const Color& c);

    Texture& target_;
    int x0_, y0_, size_;
    bool erase_ = false;
};

} // namespace eng
