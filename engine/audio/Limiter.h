#pragma once
// The mixer's last stage: keeps the stereo mix below full scale so that loud
// overlaps (a volley of shots over the music) duck smoothly instead of being
// clipped flat. A peak limiter with an instant attack, so no sample ever passes
// the ceiling, and an exponential release back to unity gain. Below the ceiling
// it changes nothing.
//
// Runs on the audio thread only; it keeps its gain from one buffer to the next.
namespace eng {

class Limiter {
public:
    static constexpr float kCeiling = 0.891f;         // -1 dBFS of headroom
    static constexpr float kReleaseSeconds = 0.08f;   // time constant back to unity gain

    explicit Limiter(int sampleRate, float ceiling = kCeiling, float releaseSeconds = kReleaseSeconds);

    // Interleaved stereo, in place.
    void process(float* stereo, int frames);
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    float release_;  // share of the way back to unity per frame
    float gain_ = 1.0f;
};

} // namespace eng
