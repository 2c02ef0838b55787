/*
 * Rasterises antialiased shapes into one square cell of a texture, with coordinates where 0..1
 * spans the cell. Each shape supplies a bounding box and a signed distance function, negative
 * inside; paint visits the pixels of that box, turns distance into coverage, and either blends the
 * colour or, when erase_ is set, fades the alpha already there. Shapes act on the pixels left by
 * earlier calls, so drawing order matters.
 */
#include "engine/graphics/VectorPainter.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float segmentDistance(const Vec2& p, const Vec2& a, const Vec2& b)
{
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A zero-length segment would divide by zero, so it is treated as the point a.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

bool insidePolygon(const Vec2& p, const std::vector<Vec2>& pts)
{
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[j];
        // Counts edges crossed by a ray to the right, an odd count meaning inside. The uneven >
        // comparison counts a shared vertex once and skips horizontal edges, so the division never
        // sees b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

} // namespace

VectorPainter::VectorPainter(Texture& target, int cellX, int cellY, int cellSize)
    : target_(target), x0_(cellX), y0_(cellY), size_(std::max(cellSize, 1))
{
}

void VectorPainter::paint(const Vec2& min, const Vec2& max, const Sdf& sdf, const Color& c)
{
    float s = float(size_);
    // Two extra pixels leave room for the soft edge, while the limits to 0 and size_ - 1 keep
    // shapes out of neighbouring cells.
    int px0 = std::max(0, int(std::floor(min.x * s)) - 2), py0 = std::max(0, int(std::floor(min.y * s)) - 2);
    int px1 = std::min(size_ - 1, int(std::ceil(max.x * s)) + 2), py1 = std::min(size_ - 1, int(std::ceil(max.y * s)) + 2);
    for (int y = py0; y <= py1; ++y)
        for (int x = px0; x <= px1; ++x) {
            Vec2 p((float(x) + 0.5f) / s, (float(y) + 0.5f) / s);
            float d = sdf(p) * s;  // in pixels
            // The edge fades across one pixel: distance -0.5 is full coverage, 0 is half and 0.5
            // is none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            if (erase_) {
                Color dst = target_.pixel(x0_ + x, y0_ + y);
                // Erasing scales alpha and leaves the colour: alpha 0.8 at coverage 0.5 becomes
                // 0.4.
                dst.a *= 1.0f - coverage;
                target_.setPixel(x0_ + x, y0_ + y, dst);
            } else {
                target_.blendPixel(x0_ + x, y0_ + y, c, coverage);
            }
        }
}

void VectorPainter::circle(const Vec2& center, float radius, const Color& c)
{
    paint(center - radius, center + radius, [=](const Vec2& p) { return glm::length(p - center) - radius; }, c);
}

void VectorPainter::ring(const Vec2& center, float radius, float thickness, const Color& c)
{
    // The thickness straddles the radius: 0.4 with thickness 0.1 covers 0.35 to 0.45.
    float outer = radius + thickness * 0.5f;
    paint(center - outer, center + outer,
          [=](const Vec2& p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; }, c);
}

void VectorPainter::pie(const Vec2& center, float radius, float fromDeg, float toDeg, const Color& c)
{
    float span = toDeg - fromDeg;
    paint(center - radius, center + radius,
          [=](const Vec2& p) {
              Vec2 d = p - center;
              float r = glm::length(d) - radius;
              // Angles are taken relative to fromDeg and wrapped to one turn, so a wedge may cross
              // zero: from 300 to 420, direction 10 becomes 70, within the span of 120.
              float ang = Repeat(std::atan2(d.y, d.x) * kRad2Deg - fromDeg, 360.0f);
              if (ang <= span) return r;
              // Outside the wedge: distance to the nearer edge ray.
              auto edge = [&](float deg) {
                  Vec2 dir(std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad));
                  return segmentDistance(p, center, center + dir * radius);
              };
              return std::max(r, std::min(edge(fromDeg), edge(toDeg)));
          },
          c);
}

void VectorPainter::rect(const Vec2& min, const Vec2& max, const Color& c)
{
    roundedRect(min, max, 0.0f, c);
}

void VectorPainter::roundedRect(const Vec2& min, const Vec2& max, float radius, const Color& c)
{
    Vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius above half the shorter side would break the distance formula, so it is capped
    // there, giving a pill shape.
    radius = std::min({radius, half.x, half.y});
    paint(min, max,
          [=](const Vec2& p) {
              // q is measured from the corner circle's centre. With half size (0.3, 0.2) and
              // radius 0.1, the right edge's midpoint gives (0.1, -0.1), hence distance 0.
              Vec2 q = glm::abs(p - center) - half + radius;
              return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          c);
}

// Measuring distance to the segment gives the line round ends, which the box allows for by growing
// h on each side.
void VectorPainter::line(const Vec2& a, const Vec2& b, float width, const Color& c)
{
    float h = width * 0.5f;
    paint(glm::min(a, b) - h, glm::max(a, b) + h, [=](const Vec2& p) { return segmentDistance(p, a, b) - h; }, c);
}

void VectorPainter::polyline(const std::vector<Vec2>& points, float width, const Color& c, bool closed)
{
    if (points.size() < 2) return;
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
    float h = width * 0.5f;
    paint(lo - h, hi + h,
          [&](const Vec2& p) {
              float d = 1e9f;
              size_t n = points.size();
              // Taking the nearest segment paints the whole path in one pass, so a translucent
              // colour is not blended twice at the joints.
              for (size_t i = 0; i + 1 < n; ++i) d = std::min(d, segmentDistance(p, points[i], points[i + 1]));
              if (closed) d = std::min(d, segmentDistance(p, points[n - 1], points[0]));
              return d - h;
          },
          c);
}

void VectorPainter::polygon(const std::vector<Vec2>& points, const Color& c)
{
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
    paint(lo, hi,
          [&](const Vec2& p) {
              float d = 1e9f;
              for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                  d = std::min(d, segmentDistance(p, points[j], points[i]));
              // The outline distance is unsigned, so the inside test supplies the sign. Winding
              // direction makes no difference, and self-overlapping areas can become holes.
              return insidePolygon(p, points) ? -d : d;
          },
          c);
}

void VectorPainter::star(const Vec2& center, float outer, float inner, const Color& c, float rotationDeg)
{
    std::vector<Vec2> pts;
    // Ten points 36 degrees apart alternate between outer and inner radius, giving five tips; at
    // rotation 0 the first points along +x.
    for (int i = 0; i < 10; ++i) {
        float a = (rotationDeg + float(i) * 36.0f) * kDeg2Rad;
        float r = (i & 1) ? inner : outer;
        pts.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
    }
    polygon(pts, c);
}

} // namespace eng
