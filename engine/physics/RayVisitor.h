#pragma once
// What a tree walk along a ray reports: each world entry whose box the ray
// reaches before the current limit. The visitor lowers the limit as it finds
// hits, which prunes the rest of the walk.
class btCollisionObject;

namespace eng {

struct RayShape;

class RayVisitor {
public:
    // An entry of a dynamic tree.
    virtual void visit(const btCollisionObject& object, float& limit) = 0;
    // A packed leaf of the static tree: its shape and the user data it was built with.
    virtual void visitStatic(const RayShape& shape, const void* user, float& limit) = 0;

protected:
    ~RayVisitor() = default;
};

} // namespace eng
