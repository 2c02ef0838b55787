#pragma once
// The sound card through SDL: SDL's audio thread pulls interleaved stereo
// float buffers from the mixer, so the audio clock counts what was rendered.
#include "engine/audio/AudioBackend.h"

#include <cstdint>

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(int outputRate = 48000, int bufferFrames = 1024);
    ~SdlAudioBackend() override;

    int outputRate() const override { return rate_; }
    bool start(AudioMixer& mixer, std::string& error) override;
    void stop() override;

private:
    static void callback(void* user, uint8_t* stream, int bytes);

    int rate_;
    int bufferFrames_;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    AudioMixer* mixer_ = nullptr;
};

} // namespace eng
