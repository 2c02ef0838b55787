#pragma once
// Keeps one music object alive across scene loads. The object carries the tag
// "music"; a copy that arrives with a later scene finds the survivor and goes.
#include "engine/core/Component.h"

class Music : public eng::Behaviour {
    TM_COMPONENT(Music, eng::Behaviour)
public:
    static constexpr const char* kTag = "music";

    void awake() override;
};
