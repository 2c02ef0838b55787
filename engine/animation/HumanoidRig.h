#pragma once
// The bones procedural poses move: descendants of the animated object found
// by name (Hips, Spine, Head, ArmL, ArmR, LegL, LegR). A missing bone is
// skipped. Poses are offsets from the rest pose the bones had when bound.
#include <array>
#include <cstddef>

namespace eng {

class PoseMixer;
class Transform;

enum class Bone { Hips, Spine, Head, ArmL, ArmR, LegL, LegR };
inline constexpr int kBoneCount = 7;

class HumanoidRig {
public:
    static const char* boneName(Bone bone);

    // Finds the bones below root (the nearest of each name) and binds them.
    void bind(Transform& root, PoseMixer& mixer);
    // Mixer binding of a bone, -1 when the model has none.
    int binding(Bone bone) const { return bindings_[size_t(bone)]; }
    bool bound() const { return bound_; }

private:
    std::array<int, kBoneCount> bindings_{-1, -1, -1, -1, -1, -1, -1};
    bool bound_ = false;
};

} // namespace eng
