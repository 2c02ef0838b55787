#pragma once
// Where mixed sound goes. A device backend pulls buffers from the mixer on
// its own audio thread; a backend without a device mixes on the main thread
// in pump(), so the audio clock advances either way.
#include <string>

namespace eng {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Frames per second of the output, known before start.
    virtual int outputRate() const = 0;
    // Begins pulling from the mixer; false with a reason when it cannot.
    virtual bool start(AudioMixer& mixer, std::string& error) = 0;
    // After this returns the mixer is no longer touched.
    virtual void stop() = 0;
    // Every frame on the main thread, with the unscaled clock in seconds.
    virtual void pump(AudioMixer& mixer, double unscaledTime) {}
};

} // namespace eng
