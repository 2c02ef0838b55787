#pragma once
// The ears of the scene, usually on the camera. The most recently enabled
// listener is the active one; 3D sources are placed relative to it.
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Behaviour {
    TM_COMPONENT(AudioListener, eng::Behaviour)
public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
