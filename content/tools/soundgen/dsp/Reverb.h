#pragma once

#include <vector>

namespace soundgen {

class Buffer;

// Schroeder-Moorer reverb in the Freeverb layout: eight damped feedback combs
// in parallel, then four allpasses in series, per stereo side with slightly
// different delays so the two sides decorrelate.
class Reverb {
public:
    struct Settings {
        double roomSize = 0.8; // 0..1, longer decay when larger
        double damping = 0.4;  // 0..1, high frequencies die faster when larger
        double width = 1.0;    // 0 mono .. 1 full stereo
        double preDelay = 0.0; // seconds before the first reflection
    };

    Reverb(const Settings& settings, int sampleRate);

    // Wet signal only.
    void process(float in, float& left, float& right);

    // Adds reverb to a whole buffer (mono gets the left side). A looped buffer
    // is run through twice and only the second pass kept, so the reverb that
    // rings over the loop point is already there at the start.
    static void apply(Buffer& buffer, const Settings& settings, float wet, float dry, bool looped = false);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
        float process(float in, float feedback, float damp);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
        float process(float in);
    };

    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    std::vector<float> preDelay_;
    std::size_t preDelayPos_ = 0;
    float feedback_;
    float damp_;
    float wet1_;
    float wet2_;
};

} // namespace soundgen
