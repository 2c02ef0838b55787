#pragma once
// The six planes of a view-projection matrix, for culling world boxes.
#include "engine/graphics/Bounds.h"
#include "engine/math/MathTypes.h"

namespace eng {

struct Frustum {
    Vec4 planes[6];

    static Frustum fromMatrix(const Mat4& viewProj);
    // False only when the box is wholly outside one plane (so a few boxes near
    // the corners pass that are outside; none that are inside is lost).
    bool intersects(const Bounds& b) const;
};

} // namespace eng
