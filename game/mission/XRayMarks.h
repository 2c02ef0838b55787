#pragma once
// The scanner's X-ray view: the living enemies' meshes are marked for the
// renderer's outline pass, which draws them through walls. A body loses its
// mark when it dies; a reinforcement arriving while the scanner runs gets one.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class SceneManagetScript;

namespace eng {
class Engine;
class MeshRenderer;
}

class XRayMarks {
public:
    // Marks every living enemy and scripted target of the running level.
    void show(eng::Engine& engine, const SceneManagetScript& manager);
    // Drops the marks of the dead and marks newcomers; runs every frame of the scan.
    void refresh(const SceneManagetScript& manager);
    // Takes every mark off.
    void clear();
    bool empty() const { return marks_.empty(); }

private:
    struct Mark {
        eng::Ref<eng::GameObject> who;
        std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    };
    void add(eng::GameObject& who);
    bool has(const eng::GameObject& who) const;

    std::vector<Mark> marks_;
};
