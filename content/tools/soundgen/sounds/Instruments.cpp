/*
 * Builds pitched notes and drum hits out of oscillators, noise and filters. The sustained notes
 * run their own sample loop: an Adsr fixes both the buffer length and the level, oscillators are
 * summed, and lowpass filters shape the sum before velocity scales it. The drums and the mallet
 * instead stack addToneHit and addNoiseHit layers in a buffer of fixed length, while riser sweeps
 * a filter over noise by hand. Nothing is kept between calls, and the randomness comes from seeds,
 * so a caller repeats a seed to repeat a sound and changes it to avoid identical hits.
 */
#include "sounds/Instruments.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "dsp/Adsr.h"
#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Noise.h"
#include "dsp/OnePole.h"
#include "dsp/Oscillator.h"
#include "dsp/Random.h"
#include "sounds/Layers.h"
#include "sounds/SoundSpec.h"

namespace soundgen {

namespace {

// Turns a pitch offset into a frequency factor, 1200 to the octave: cents(-7) is about 0.996 and
// cents(12) about 1.007.
double cents(double c) { return std::pow(2.0, c / 1200.0); }

// Returns a factor to multiply a frequency by. It stays at 1.0 until delay, then the wobble grows
// to full depth over 0.4 s, so short notes stay steady. A depth of 0.004 swings the pitch about 7
// cents either way.
double vibrato(double t, double rate, double depth, double delay) {
    return 1.0 + depth * smoothStep(t, delay, delay + 0.4) * std::sin(2.0 * std::numbers::pi * rate * t);
}

} // namespace

// Equal temperament around note 69 at 440 Hz: each 12 steps double the frequency, so note 60 gives
// about 261.6 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Velocity acts twice here, on the output level and on how far the filters open, so a hard note is
// brighter as well as louder. The buffer outlasts seconds because amp.length adds the release.
Buffer brassNote(double hz, double seconds, float velocity) {
    const int rate = kSampleRate;
    const Adsr amp(0.035, 0.25, 0.75, 0.3);
    Buffer b = Buffer::ofSeconds(rate, amp.length(seconds));
    Oscillator a(Wave::Saw, rate, 0.0), c(Wave::Saw, rate, 0.33), d(Wave::Saw, rate, 0.66);
    Biquad lp(Biquad::Type::Lowpass, hz * 2, 1.1, rate);
    Biquad lp2(Biquad::Type::Lowpass, hz * 2, 0.6, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        const double v = vibrato(t, 5.2, 0.004, 0.35);
        // The "blat": cutoff jumps on the attack, settles, follows loudness.
        const double open = 2.0 + (3.5 + 3.0 * velocity) * attackDecay(t, 0.05, 0.35) + 2.0 * velocity;
        // Cutoffs are refreshed every 32 samples rather than on each one, to save recomputing
        // coefficients. Frame 0 is included, so the constructor's hz * 2 is replaced before any
        // sample is filtered. At velocity 1, open settles at 4 and would be 10.5 with attackDecay
        // at 1; from about 857 Hz up, that peak runs into the 9000 cap.
        if (i % 32 == 0) {
            lp.set(std::min(hz * open, 9000.0), 1.1);
            lp2.set(std::min(hz * open * 1.5, 12000.0), 0.6);
        }
        // One vibrato value drives all three saws, so they move together and the detuning between
        // them stays constant.
        const float x = a.next(hz * v * cents(-7)) + c.next(hz * v) + d.next(hz * v * cents(6));
        b[i] = lp2.process(lp.process(x)) * amp.level(t, seconds) * velocity * 0.3f;
    }
    return b;
}

// The seed decides each player's start value, tuning and vibrato rate. Notes sounding together
// need different seeds, or their sections would drift in the same pattern.
Buffer stringNote(double hz, double seconds, float velocity, std::uint64_t seed) {
    const int rate = kSampleRate;
    const Adsr amp(0.35, 0.5, 0.9, 0.9);
    Buffer b = Buffer::ofSeconds(rate, amp.length(seconds));
    Random random(seed);
    // Five players, each a little out of tune and with a vibrato of their own.
    struct Player {
        Oscillator bow;
        double detune = 1.0;
        double vibratoRate = 5.0;
    };
    std::vector<Player> section;
    // All five start values are drawn before the detunings and rates in the next loop. Merging the
    // loops would change the order of the draws and so the sound of every existing seed.
    for (int k = 0; k < 5; ++k) section.push_back({Oscillator(Wave::Saw, rate, random.uniform())});
    for (Player& p : section) {
        p.detune = cents(random.range(-12.0, 12.0));
        p.vibratoRate = random.range(4.6, 5.8);
    }
    // These cutoffs follow the note but stay fixed while it sounds. At 220 Hz they are 1320 and
    // 1760; the caps take over above about 533 and 562 Hz, which keeps high notes from turning
    // shrill.
    Biquad lp(Biquad::Type::Lowpass, std::min(hz * 6.0, 3200.0), 0.7, rate);
    Biquad lp2(Biquad::Type::Lowpass, std::min(hz * 8.0, 4500.0), 0.7, rate);
    Biquad body(Biquad::Type::Peak, 900, 1.0, rate, 3.0);  // a wooden-body bump
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        float x = 0.0f;
        for (Player& p : section) x += p.bow.next(hz * p.detune * vibrato(t, p.vibratoRate, 0.003, 0.2));
        b[i] = body.process(lp2.process(lp.process(x))) * amp.level(t, seconds) * velocity * 0.12f;
    }
    return b;
}

// The cutoff starts at up to 7.5 times hz and falls towards 1.5 times, so a 55 Hz note at velocity
// 1 closes from about 412 to 82 Hz. Softer notes start darker but end at the same place.
Buffer bassNote(double hz, double seconds, float velocity) {
    const int rate = kSampleRate;
    const Adsr amp(0.004, 0.15, 0.6, 0.06);
    Buffer b = Buffer::ofSeconds(rate, amp.length(seconds));
    Oscillator saw(Wave::Saw, rate), sub(Wave::Square, rate);
    Biquad lp(Biquad::Type::Lowpass, 800, 1.4, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        // Steps of 16 samples follow this quick 0.06 s sweep more closely than the 32 used for
        // brass and horn.
        if (i % 16 == 0) lp.set(hz * (1.5 + 6.0 * velocity * expDecay(t, 0.06)), 1.4);
        const float x = saw.next(hz) * 0.7f + sub.next(hz * 0.5) * 0.35f;
        b[i] = lp.process(x) * amp.level(t, seconds) * velocity * 0.5f;
    }
    return b;
}

// Saw and triangle share one frequency, with no detuning, so the note reads as a single player. At
// velocity 0.6 the filter factor rests at 3.1, against 4 for brass at full velocity.
Buffer hornNote(double hz, double seconds, float velocity) {
    const int rate = kSampleRate;
    const Adsr amp(0.07, 0.3, 0.85, 0.35);
    Buffer b = Buffer::ofSeconds(rate, amp.length(seconds));
    Oscillator saw(Wave::Saw, rate), tri(Wave::Triangle, rate);
    Biquad lp(Biquad::Type::Lowpass, hz * 3, 0.9, rate);
    Biquad lp2(Biquad::Type::Lowpass, hz * 4, 0.7, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        const double f = hz * vibrato(t, 5.0, 0.006, 0.3);
        if (i % 32 == 0) {
            const double open = 2.5 + 1.5 * attackDecay(t, 0.08, 0.3) + velocity;
            lp.set(std::min(hz * open, 5000.0), 0.9);
            lp2.set(std::min(hz * open * 1.4, 7000.0), 0.7);
        }
        const float x = saw.next(f) * 0.6f + tri.next(f) * 0.6f;
        b[i] = lp2.process(lp.process(x)) * amp.level(t, seconds) * velocity * 0.45f;
    }
    return b;
}

// Has no duration argument: the note rings out over a fixed 2.2 s. The second and third harmonics
// are weaker and die sooner, so the tone softens as it fades.
Buffer malletNote(double hz, float velocity) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 2.2);
    addToneHit(b, {.attack = 0.003, .decay = 0.6, .length = 2.2, .hz = hz, .gain = velocity * 0.5f});
    addToneHit(b, {.attack = 0.002, .decay = 0.25, .length = 1.2, .hz = hz * 2.0, .gain = velocity * 0.18f});
    addToneHit(b, {.attack = 0.001, .decay = 0.08, .length = 0.5, .hz = hz * 3.0, .gain = velocity * 0.06f});
    // The noise seed is the pitch with its fraction dropped, 261 for 261.63 Hz, so a repeated note
    // gets the same knock.
    addNoiseHit(b, {.attack = 0.0005, .decay = 0.004, .length = 0.03, .lowpassHz = 2500, .gain = velocity * 0.05f,
                    .color = NoiseColor::Pink, .seed = static_cast<std::uint64_t>(hz)});
    return b;
}

// Mixes a triangle with a quieter saw, 10 cents apart, which beat slowly: about 1.3 times a second
// at 220 Hz. The cutoff does not follow the pitch, so higher notes come out duller.
Buffer padNote(double hz, double seconds, float velocity) {
    const int rate = kSampleRate;
    const Adsr amp(1.2, 1.0, 0.9, 1.5);
    Buffer b = Buffer::ofSeconds(rate, amp.length(seconds));
    Oscillator a(Wave::Triangle, rate, 0.0), c(Wave::Saw, rate, 0.5);
    Biquad lp(Biquad::Type::Lowpass, 700, 0.8, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        const float x = a.next(hz * cents(-5)) * 0.8f + c.next(hz * cents(5)) * 0.35f;
        b[i] = lp.process(x) * amp.level(t, seconds) * velocity * 0.35f;
    }
    return b;
}

Buffer snareHit(float velocity, std::uint64_t seed) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.35);
    // Drum head tone, then the rattle of the wires.
    addToneHit(b, {.attack = 0.0008, .decay = 0.035, .length = 0.15, .hz = 240, .endHz = 185, .glide = 0.015,
                   .gain = velocity * 0.6f});
    // Harder hits rattle longer as well as louder: the decay is 0.085 s at velocity 0.25 and 0.115
    // s at 1.
    addNoiseHit(b, {.attack = 0.0008, .decay = 0.075 + 0.04 * velocity, .length = 0.35, .highpassHz = 700,
                    .lowpassHz = 8000, .bandHz = 3500, .bandQ = 0.5, .gain = velocity * 0.7f, .seed = seed});
    return b;
}

Buffer boomHit(float velocity, std::uint64_t seed) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.6);
    addToneHit(b, {.attack = 0.003, .decay = 0.35, .length = 1.6, .hz = 75, .endHz = 44, .glide = 0.08,
                   .gain = velocity * 0.9f});
    addNoiseHit(b, {.attack = 0.002, .decay = 0.05, .length = 0.4, .lowpassHz = 600, .gain = velocity * 0.6f,
                    .color = NoiseColor::Pink, .seed = seed});
    // The beater click takes seed + 1 so that its noise does not repeat the thump's.
    addNoiseHit(b, {.attack = 0.0005, .decay = 0.006, .length = 0.05, .bandHz = 1800, .bandQ = 1.0,
                    .gain = velocity * 0.15f, .seed = seed + 1});
    return b;
}

// The pitch starts 1.4 times too high and drops to hz: a 100 Hz tom starts at 140 and is near 115
// after 0.04 s. The noise cutoff scales with hz, so small toms get a brighter stroke.
Buffer tomHit(double hz, float velocity, std::uint64_t seed) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.8);
    addToneHit(b, {.attack = 0.002, .decay = 0.16, .length = 0.8, .hz = hz * 1.4, .endHz = hz, .glide = 0.04,
                   .gain = velocity * 0.8f});
    addNoiseHit(b, {.attack = 0.001, .decay = 0.03, .length = 0.2, .lowpassHz = hz * 8, .gain = velocity * 0.3f,
                    .color = NoiseColor::Pink, .seed = seed});
    return b;
}

Buffer shakerHit(float velocity, std::uint64_t seed) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.12);
    addNoiseHit(b, {.attack = 0.012, .decay = 0.025, .length = 0.12, .highpassHz = 5000, .lowpassHz = 11000,
                    .gain = velocity * 0.5f, .seed = seed});
    return b;
}

// Swells up to the moment seconds, then closes within the extra 0.05 s, so start it that many
// seconds before the beat it leads to. seconds must be above zero because it divides t.
Buffer riser(double seconds, float velocity, std::uint64_t seed) {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, seconds + 0.05);
    Noise noise(seed);
    Biquad band(Biquad::Type::Bandpass, 800, 0.8, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        const double u = std::min(t / seconds, 1.0);
        // Rises by equal ratios, three octaves in all: 800 Hz at the start, about 2263 halfway,
        // 6400 at the end. The cubed envelope is still at 0.125 halfway, which saves most of the
        // loudness for the end.
        if (i % 32 == 0) band.set(800 * std::pow(8.0, u), 0.8);
        const float env = static_cast<float>(u * u * u) * (1.0f - smoothStep(t, seconds, seconds + 0.05));
        b[i] = band.process(noise.white()) * env * velocity * 0.6f;
    }
    return b;
}

// A long wash carries the tail and a short, lower splash marks the stroke; separate seeds keep the
// two noises unrelated.
Buffer cymbalCrash(float velocity, std::uint64_t seed) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 2.5);
    addNoiseHit(b, {.attack = 0.002, .decay = 0.7, .length = 2.5, .highpassHz = 3500, .lowpassHz = 12000,
                    .gain = velocity * 0.35f, .seed = seed});
    addNoiseHit(b, {.attack = 0.001, .decay = 0.08, .length = 0.4, .highpassHz = 1500, .bandHz = 4500, .bandQ = 0.7,
                    .gain = velocity * 0.3f, .seed = seed + 1});
    return b;
}

} // namespace soundgen
