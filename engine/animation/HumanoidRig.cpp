/*
 * Finds the seven named bones below an animated object and keeps each one's mixer binding for the
 * procedural poses.
 */
#include "engine/animation/HumanoidRig.h"

#include "engine/animation/PoseMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <deque>

namespace eng {

const char* HumanoidRig::boneName(Bone bone)
{
    static const char* const names[kBoneCount] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    return names[size_t(bone)];
}

// Nearest first, so a bone of a nested prop with the same name loses to the body's.
static Transform* findDescendant(const Transform& root, const char* name)
{
    // Breadth-first search: a whole level is checked before the next one. The root's own name is
    // never compared.
    std::deque<const Transform*> queue{&root};
    while (!queue.empty()) {
        const Transform* t = queue.front();
        queue.pop_front();
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* c = t->child(i);
            if (c->gameObject().name() == name) return c;
            queue.push_back(c);
        }
    }
    return nullptr;
}

void HumanoidRig::bind(Transform& root, PoseMixer& mixer)
{
    for (int b = 0; b < kBoneCount; ++b) {
        Transform* t = findDescendant(root, boneName(Bone(b)));
        // The mixer's add functions ignore a negative binding, so poses can address a missing bone
        // without checking for it.
        bindings_[size_t(b)] = t ? mixer.bind(*t) : -1;
    }
    bound_ = true;
}

} // namespace eng
