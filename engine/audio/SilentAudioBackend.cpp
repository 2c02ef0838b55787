#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace eng {

bool SilentAudioBackend::start(AudioMixer&, std::string&)
{
    running_ = true;
    return true;
}

void SilentAudioBackend::pump(AudioMixer& mixer, double unscaledTime)
{
    if (!running_) return;
    // Fixed chunks: play positions step through the same buffer boundaries
    // as when these frames were mixed, so they come out identical.
    constexpr int kChunk = 1024;
    // Owed frames come from the absolute clock, so rounding never drifts.
    int64_t owed = mixer.frameAt(unscaledTime) - mixer.renderedFrames();
    while (owed > 0) {
        int n = int(std::min<int64_t>(owed, kChunk));
        mixer.advance(n);
        owed -= n;
    }
}

} // namespace eng
