#pragma once
// Blends weighted local poses of transforms and writes the result. Each clip
// state or procedural pose adds its channel values with a weight; layers are
// merged from the highest down, each taking its share of what is left, and a
// channel nobody animated keeps its value.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

#include <vector>

namespace eng {

class PoseMixer {
public:
    // Index of the transform's binding; binding the same transform again gives
    // the same index. The rest pose is what the transform holds right now.
    int bind(Transform& transform);
    void clear() { bindings_.clear(); }
    int bindingCount() const { return int(bindings_.size()); }
    Transform* transform(int binding) const;
    const Vec3& restPosition(int binding) const { return bindings_[size_t(binding)].restPos; }
    const Quat& restRotation(int binding) const { return bindings_[size_t(binding)].restRot; }
    const Vec3& restEuler(int binding) const { return bindings_[size_t(binding)].restEuler; }
    const Vec3& restScale(int binding) const { return bindings_[size_t(binding)].restScale; }

    void beginFrame();
    void beginLayer();
    void addPosition(int binding, int axis, float value, float weight);
    void addScale(int binding, int axis, float value, float weight);
    void addRotation(int binding, const Quat& rotation, float weight);
    // Adds the transform's current local pose on every channel (a blend's starting point).
    void addCurrentPose(int binding, const Vec3& position, const Quat& rotation, const Vec3& scale, float weight);
    void endLayer();
    // Writes every channel that received weight this frame.
    void apply();

private:
    struct Scalar {
        float layerSum, layerWeight, sum, weight, left;
    };
    struct Rotation {
        Quat layerSum;
        float layerWeight;
        Quat sum;
        float weight, left;
    };
    struct Binding {
        Ref<Transform> transform;
        Vec3 restPos, restEuler, restScale;
        Quat restRot;
        Scalar pos[3], scale[3];
        Rotation rot;
    };
    static void mergeScalar(Scalar& s);
    static void addAligned(Quat& sum, const Quat& q, const Quat& reference, float weight);

    std::vector<Binding> bindings_;
};

} // namespace eng
