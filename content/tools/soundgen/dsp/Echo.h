#pragma once

#include <vector>

#include "dsp/OnePole.h"

namespace soundgen {

// Feedback delay with a lowpass in the loop: each repeat, the first one too,
// is quieter and duller, like a report thrown back by a far wall.
class Echo {
public:
    Echo(double delaySeconds, double feedback, double lowpassHz, int sampleRate);

    // Wet signal only.
    float process(float x);

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_;
    OnePole damping_;
};

} // namespace soundgen
