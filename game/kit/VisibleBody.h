#pragma once
// The player's third-person body and weapon model. The game plays in first
// person, so the body is hidden unless the camera is in third person; it
// still walks with the move input for shadows and mirrors.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"

class KitInput;
class CameraControl;

namespace eng {
class MeshRenderer;
}

class VisibleBody : public eng::Behaviour {
    TM_COMPONENT(VisibleBody, eng::Behaviour)
public:
    VisibleBody();
    ~VisibleBody() override;

    eng::Ref<eng::MeshRenderer> weaponMesh;  // the third-person weapon renderer
    eng::Ref<KitInput> InputComponent;
    eng::Ref<CameraControl> CameraControlComponent;

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    bool shown_ = true;
};
