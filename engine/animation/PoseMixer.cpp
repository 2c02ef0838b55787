/*
 * Mixes weighted local poses for a set of bound transforms. A frame runs beginFrame, then
 * beginLayer, add calls and endLayer for each layer from the highest down, then apply. The add
 * calls gather weighted sums in the layer fields; endLayer folds them into the frame totals and
 * reduces what is left for lower layers. Only apply touches the transforms.
 */
#include "engine/animation/PoseMixer.h"

#include "engine/math/MathUtil.h"

#include <algorithm>

namespace eng {

int PoseMixer::bind(Transform& transform)
{
    // Returning the existing binding also keeps its first rest pose, even if the transform has
    // moved since.
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].transform.get() == &transform) return int(i);
    Binding b{};
    b.transform = &transform;
    b.restPos = transform.localPosition();
    b.restRot = transform.localRotation();
    b.restEuler = ToEuler(b.restRot);
    b.restScale = transform.localScale();
    bindings_.push_back(b);
    return int(bindings_.size()) - 1;
}

Transform* PoseMixer::transform(int binding) const
{
    return binding >= 0 && binding < int(bindings_.size()) ? bindings_[size_t(binding)].transform.get() : nullptr;
}

void PoseMixer::beginFrame()
{
    // The last field, left, starts at 1: the whole channel is still open to the first layer
    // merged. Rotation sums start as all-zero quaternions, not identity, because they are
    // accumulators.
    for (auto& b : bindings_) {
        for (int a = 0; a < 3; ++a) {
            b.pos[a] = Scalar{0, 0, 0, 0, 1};
            b.scale[a] = Scalar{0, 0, 0, 0, 1};
        }
        b.rot = Rotation{Quat(0, 0, 0, 0), 0, Quat(0, 0, 0, 0), 0, 1};
    }
}

void PoseMixer::beginLayer()
{
    // Clears only the layer's own sums; sum, weight and left carry over from the layers already
    // merged.
    for (auto& b : bindings_) {
        for (int a = 0; a < 3; ++a) {
            b.pos[a].layerSum = b.pos[a].layerWeight = 0;
            b.scale[a].layerSum = b.scale[a].layerWeight = 0;
        }
        b.rot.layerSum = Quat(0, 0, 0, 0);
        b.rot.layerWeight = 0;
    }
}

void PoseMixer::addPosition(int binding, int axis, float value, float weight)
{
    // Weights at or below zero are dropped, so a layer's weight sum is either zero or positive and
    // is usable as a divisor.
    if (binding < 0 || weight <= 0.0f) return;
    Scalar& s = bindings_[size_t(binding)].pos[axis];
    s.layerSum += value * weight;
    s.layerWeight += weight;
}

void PoseMixer::addScale(int binding, int axis, float value, float weight)
{
    if (binding < 0 || weight <= 0.0f) return;
    Scalar& s = bindings_[size_t(binding)].scale[axis];
    s.layerSum += value * weight;
    s.layerWeight += weight;
}

void PoseMixer::addAligned(Quat& sum, const Quat& q, const Quat& reference, float weight)
{
    // q and -q are the same rotation; keep every term on the reference's side.
    float sign = glm::dot(q, reference) < 0.0f ? -weight : weight;
    sum.x += q.x * sign;
    sum.y += q.y * sign;
    sum.z += q.z * sign;
    sum.w += q.w * sign;
}

void PoseMixer::addRotation(int binding, const Quat& rotation, float weight)
{
    if (binding < 0 || weight <= 0.0f) return;
    Binding& b = bindings_[size_t(binding)];
    // The rest rotation is the shared reference for layers and for the final sum, so terms agree
    // in sign wherever they are added.
    addAligned(b.rot.layerSum, rotation, b.restRot, weight);
    b.rot.layerWeight += weight;
}

void PoseMixer::addCurrentPose(int binding, const Vec3& position, const Quat& rotation, const Vec3& scale,
                               float weight)
{
    for (int a = 0; a < 3; ++a) {
        addPosition(binding, a, position[a], weight);
        addScale(binding, a, scale[a], weight);
    }
    addRotation(binding, rotation, weight);
}

void PoseMixer::mergeScalar(Scalar& s)
{
    if (s.layerWeight <= 0.0f) return;
    // A layer whose weights add up to less than one lets lower layers show through.
    float cover = std::min(1.0f, s.layerWeight);
    float share = s.left * cover;
    // Dividing by the layer weight first gives the layer's average, so weights that add up to more
    // than one do not exaggerate the value.
    s.sum += s.layerSum / s.layerWeight * share;
    s.weight += share;
    s.left *= 1.0f - cover;
}

void PoseMixer::endLayer()
{
    for (auto& b : bindings_) {
        for (int a = 0; a < 3; ++a) {
            mergeScalar(b.pos[a]);
            mergeScalar(b.scale[a]);
        }
        Rotation& r = b.rot;
        if (r.layerWeight > 0.0f) {
            float cover = std::min(1.0f, r.layerWeight);
            float share = r.left * cover;
            float len = glm::length(r.layerSum);
            // Rotations that cancel out have no usable direction and add nothing to the sum,
            // though the layer still uses up its share below.
            if (len > 1e-8f) addAligned(r.sum, r.layerSum / len, b.restRot, share);
            r.weight += share;
            r.left *= 1.0f - cover;
        }
    }
}

void PoseMixer::apply()
{
    for (auto& b : bindings_) {
        Transform* t = b.transform.get();
        // The bound transform no longer exists; its slot stays so that the other indices remain
        // valid.
        if (!t) continue;
        // Whatever weight was given, the blend is normalised: the animated
        // channels follow the animation fully.
        bool anyPos = b.pos[0].weight > 0 || b.pos[1].weight > 0 || b.pos[2].weight > 0;
        if (anyPos) {
            // Starts from the current position so that axes without weight keep their value. A
            // single layer of value 10 at weight 0.4 has sum 4 and weight 0.4, which gives 10
            // again.
            Vec3 p = t->localPosition();
            for (int a = 0; a < 3; ++a)
                if (b.pos[a].weight > 0) p[a] = b.pos[a].sum / b.pos[a].weight;
            // An unchanged value is not written: a write marks the whole subtree moved.
            if (p != t->localPosition()) t->setLocalPosition(p);
        }
        bool anyScale = b.scale[0].weight > 0 || b.scale[1].weight > 0 || b.scale[2].weight > 0;
        if (anyScale) {
            Vec3 s = t->localScale();
            for (int a = 0; a < 3; ++a)
                if (b.scale[a].weight > 0) s[a] = b.scale[a].sum / b.scale[a].weight;
            if (s != t->localScale()) t->setLocalScale(s);
        }
        if (b.rot.weight > 0) {
            // The length is tested before the quotient is used, so a sum that cancelled to zero
            // leaves the rotation as it is.
            float len = glm::length(b.rot.sum);
            // The transform keeps its rotation normalised; compare in that form.
            if (const Quat q = b.rot.sum / len; len > 1e-8f && glm::normalize(q) != t->localRotation())
                t->setLocalRotation(q);
        }
    }
}

} // namespace eng
