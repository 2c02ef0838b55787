#pragma once
// What a tree walk along a ray reports: each world entry whose box the ray
// reaches before the current limit. The visitor lowers the limit as it finds
// hits, which prunes the rest of the walk.
class btCollisionObject;

namespace eng {

class RayVisitor {
public:
    virtual void visit(const btCollisionObject& object, float& limit) = 0;

protected:
    ~RayVisitor() = default;
};

} // namespace eng
