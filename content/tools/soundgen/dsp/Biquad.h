#pragma once

namespace soundgen {

// Second-order filter with the usual audio-cookbook responses. Coefficients
// can be changed while running (sweeps); the state is kept.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass, Notch, Peak, LowShelf, HighShelf };

    Biquad(Type type, double hz, double q, int sampleRate, double gainDb = 0.0);

    void set(double hz, double q, double gainDb = 0.0);
    float process(float x);

private:
    Type type_;
    double rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace soundgen
