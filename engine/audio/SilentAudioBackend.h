#pragma once
// No device: each frame advances the mixer by exactly as many samples as
// unscaled time advanced, without mixing them (nobody would hear them), so the
// audio clock follows unscaled time and voices start, run and end as they
// would on a device.
#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(int outputRate = 48000) : rate_(outputRate) {}

    int outputRate() const override { return rate_; }
    bool start(AudioMixer& mixer, std::string& error) override;
    void stop() override { running_ = false; }
    void pump(AudioMixer& mixer, double unscaledTime) override;

private:
    int rate_;
    bool running_ = false;
};

} // namespace eng
