#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp/Buffer.h"

namespace soundgen {

// One file of content/audio: its name, the line the README gives it, and the
// recipe that renders it.
struct SoundSpec {
    std::string file;
    std::string description;
    std::function<Buffer()> render;
    bool loop = false;
};

using SoundList = std::vector<SoundSpec>;

} // namespace soundgen

namespace soundgen {

constexpr int kSampleRate = 44100;  // every one-shot and the music
constexpr int kAmbienceRate = 22050;  // long ambience beds: nothing up there but hiss, half the bytes

} // namespace soundgen
