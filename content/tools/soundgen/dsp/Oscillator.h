#pragma once

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator. Saw and square are band-limited with polyBLEP
// corrections so high notes do not alias into a buzz.
class Oscillator {
public:
    Oscillator(Wave wave, int sampleRate, double startPhase = 0.0);

    // One sample at the given frequency, then the phase advances.
    float next(double hz);
    void setPulseWidth(double width) { pulseWidth_ = width; }
    double phase() const { return phase_; }

private:
    Wave wave_;
    double rate_;
    double phase_;
    double pulseWidth_ = 0.5;
};

} // namespace soundgen
