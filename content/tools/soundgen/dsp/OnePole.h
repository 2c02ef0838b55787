#pragma once

namespace soundgen {

// One-pole smoothing filter: a gentle 6 dB/octave lowpass, or the matching
// highpass (input minus lowpass), the cheapest way to remove DC or rumble.
class OnePole {
public:
    enum class Type { Lowpass, Highpass };

    OnePole(Type type, double hz, int sampleRate);

    void setCutoff(double hz);
    float process(float x);

private:
    Type type_;
    double rate_;
    float coefficient_ = 0;
    float state_ = 0;
};

} // namespace soundgen
