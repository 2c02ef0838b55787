#pragma once

#include <cstdint>

#include "dsp/Buffer.h"
#include "dsp/Oscillator.h"

namespace soundgen {

// Building blocks the sound recipes are written in: each adds one event into
// a buffer at a time given in seconds. Fields left at their defaults do nothing
// special (0 Hz filters are off).

enum class NoiseColor { White, Pink, Brown };

struct NoiseHit {
    double start = 0.0;
    double attack = 0.001;
    double decay = 0.05;      // e-folding time of the exponential fall
    double length = 0.3;      // how much is rendered
    double highpassHz = 0.0;
    double lowpassHz = 0.0;
    double bandHz = 0.0;      // resonant bandpass centre
    double bandQ = 1.0;
    double bandEndHz = 0.0;   // if set, the band glides to here over the length
    float gain = 1.0f;
    NoiseColor color = NoiseColor::White;
    std::uint64_t seed = 1;
};
void addNoiseHit(Buffer& into, const NoiseHit& hit);

struct ToneHit {
    double start = 0.0;
    double attack = 0.002;
    double decay = 0.1;
    double length = 0.5;
    double hz = 440.0;
    double endHz = 0.0;       // if set, exponential glide towards it
    double glide = 0.05;      // glide time constant
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double lowpassHz = 0.0;
    Wave wave = Wave::Sine;
    float gain = 1.0f;
};
void addToneHit(Buffer& into, const ToneHit& hit);

// A struck piece of metal: a tick of noise and a few inharmonic partials
// whose decays shorten as they rise, like a real plate or pin.
struct MetalHit {
    double start = 0.0;
    double hz = 2500.0;       // lowest partial
    double decay = 0.03;      // of the lowest partial
    double brightness = 1.0;  // gain of the upper partials relative to the lowest
    double tick = 0.5;        // gain of the noise tick
    float gain = 1.0f;
    std::uint64_t seed = 1;
    bool tube = false;        // cylinder (cartridge case) partial ratios instead of a plate's
};
void addMetalHit(Buffer& into, const MetalHit& hit);

// A swept band of noise that swells and fades: swings, throws, whooshes.
struct Whoosh {
    double start = 0.0;
    double length = 0.3;
    double peakAt = 0.5;      // fraction of the length where it is loudest
    double fromHz = 400.0;
    double peakHz = 1500.0;
    double toHz = 600.0;
    double q = 1.2;
    float gain = 1.0f;
    std::uint64_t seed = 1;
};
void addWhoosh(Buffer& into, const Whoosh& w);

// Many tiny noise grains scattered over a span, thinning out: grit, debris,
// gravel, crackle.
struct Grains {
    double start = 0.0;
    double span = 0.2;
    int count = 30;
    double thinning = 0.3;    // e-folding time of the grain density
    double grainDecay = 0.002;
    double bandHz = 3000.0;
    double bandSpread = 0.5;  // random spread of each grain's band (fraction)
    double q = 1.5;
    float gain = 1.0f;
    std::uint64_t seed = 1;
};
void addGrains(Buffer& into, const Grains& g);

// Metal sliding on metal (bolts, magazines): a gliding band of noise with the
// grainy stutter of friction.
struct Scrape {
    double start = 0.0;
    double length = 0.15;
    double fromHz = 2000.0;
    double toHz = 1500.0;
    double q = 2.0;
    double roughness = 0.6;   // 0 smooth .. 1 stuttering
    float gain = 1.0f;
    std::uint64_t seed = 1;
};
void addScrape(Buffer& into, const Scrape& s);

// A small struck metal bar (glockenspiel, chime): clean fundamental with the
// bar's 2.76 and 5.40 overtones dying away first.
void addBell(Buffer& into, double start, double hz, double decay, float gain);

// Common end of every one-shot: no DC, no click at either end, peak at peakDb.
void finish(Buffer& b, double peakDb, double fadeOutSeconds = 0.02);

} // namespace soundgen
