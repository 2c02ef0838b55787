#pragma once
// One-shot sounds of the kit's components: a clip at a point through the
// audio service. Nothing plays when the clip is empty or there is no audio.
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

namespace eng {
class Engine;
}

void playSoundAt(eng::Engine& engine, const eng::AssetPath& clip, const eng::Vec3& position, float volume = 1.0f);
