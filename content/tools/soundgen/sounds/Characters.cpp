// Bodies: grunts (a glottal buzz through vowel formants), heartbeat, healing
// shimmer, footsteps.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Noise.h"
#include "dsp/OnePole.h"
#include "dsp/Oscillator.h"
#include "dsp/Random.h"
#include "dsp/Reverb.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

// Synthesizes character sounds from oscillators, noise and filters. The grunts run a voice model
// sample by sample, with pitch, vowel and roughness taken from a Grunt; the other sounds stack
// short tone, noise, grain and bell hits at chosen times in one buffer. Each renderer makes its
// own buffer, adds reverb where it wants a room, and calls finish last so that step works on the
// complete mix. addCharacterSounds only registers callables with names and descriptions; nothing
// is rendered until a caller invokes one. The random parts take fixed seeds.
struct Vowel {
    double f1, f2, f3;
};
// Formant centres in Hz, used as the middle frequencies of three band-pass filters. Sliding from
// one set to another is heard as the mouth changing shape.
constexpr Vowel kAh{730, 1090, 2440};
constexpr Vowel kUh{640, 1190, 2390};
constexpr Vowel kOh{570, 840, 2410};
constexpr Vowel kEh{530, 1840, 2480};

struct Grunt {
    // Seconds of voice, above zero because time is divided by it. The buffer runs 0.25 s longer
    // for the release and the last breath.
    double length = 0.4;
    double f0Start = 150, f0Peak = 180, f0End = 110;
    double peakAt = 0.2;       // fraction of the length where pitch and level peak
    Vowel from = kUh, to = kUh;
    double breath = 0.3;       // noise in the source
    // At 0.7 the level near the end drops at random to between 0.3 and 1; at 0 the voice stays
    // even.
    double creak = 0.0;        // irregular pulses towards the end (vocal fry)
    double attack = 0.02;
    std::uint64_t seed = 1;
};

Buffer renderGrunt(const Grunt& g) {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, g.length + 0.25);
    Oscillator glottis(Wave::Saw, rate);
    Noise noise(g.seed);
    // A stream of its own, so drawing jitter more or less often does not shift the breath noise.
    Random random(g.seed + 1);
    OnePole tilt(OnePole::Type::Lowpass, 1400, rate);  // soft vocal-fold pulses, not a raw saw
    Biquad f1(Biquad::Type::Bandpass, g.from.f1, 6, rate);
    Biquad f2(Biquad::Type::Bandpass, g.from.f2, 10, rate);
    Biquad f3(Biquad::Type::Bandpass, g.from.f3, 14, rate);
    // Stays on the first vowel's lowest formant; only f1, f2 and f3 move in the loop.
    Biquad breathBand(Biquad::Type::Bandpass, g.from.f1, 2, rate);
    Biquad chest(Biquad::Type::Lowpass, 350, 0.7, rate);  // parallel formants alone lose the low harmonics
    Biquad lp(Biquad::Type::Lowpass, 3800, 0.7, rate);
    const double peak = g.length * g.peakAt;
    double jitter = 1.0;
    float fry = 1.0f;
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        // Clamped so the vowel rests at its final shape during the extra 0.25 s instead of sliding
        // past it.
        const double u = std::min(1.0, t / g.length);
        // Both halves give f0Peak at the peak, so the pitch turns without a jump. For player_hurt
        // the peak is at 0.3 * 0.25 = 0.075 s: 150 Hz rises to 185 by then and falls to 125 at 0.3
        // s.
        const double f0 = t < peak ? g.f0Start + (g.f0Peak - g.f0Start) * smoothStep(t, 0.0, peak)
                                   : g.f0Peak + (g.f0End - g.f0Peak) * smoothStep(t, peak, g.length);
        // Slow controls change once per 256 samples. That spares retuning three filters on every
        // sample, and holds jitter and fry long enough to sound like uneven pulses rather than
        // hiss. Sample 0 is included, so both are set before first use.
        if (i % 256 == 0) {
            jitter = 1.0 + 0.02 * random.bipolar();
            // Creak grows only over the second half. With creak 0.7 at u = 0.75 the step gives
            // 0.5, so the amount is 0.35 and fry lands between 0.65 and 1.
            const double creakAmount = g.creak * smoothStep(u, 0.5, 1.0);
            fry = static_cast<float>(1.0 - creakAmount * random.uniform());
            const Vowel v{g.from.f1 + (g.to.f1 - g.from.f1) * u, g.from.f2 + (g.to.f2 - g.from.f2) * u,
                          g.from.f3 + (g.to.f3 - g.from.f3) * u};
            f1.set(v.f1, 6);
            f2.set(v.f2, 10);
            f3.set(v.f3, 14);
        }
        const float voiced = tilt.process(glottis.next(f0 * jitter)) * fry;
        const float source =
            voiced * static_cast<float>(1.0 - g.breath) + noise.white() * static_cast<float>(g.breath) * 0.15f;
        // The formants run side by side on one source, the higher ones weaker. The chest path
        // takes the voice before breath is mixed in, so it adds body without low noise.
        const float formed = f1.process(source) * 1.0f + f2.process(source) * 0.45f + f3.process(source) * 0.2f +
                             chest.process(voiced) * 0.35f;
        // Breath carries on a little after the voice stops.
        const float voiceEnv = smoothStep(t, 0.0, g.attack) * (1.0f - smoothStep(t, peak, g.length + 0.1));
        const float breathEnv = 0.15f * bump(t, g.length * 0.8, g.length + 0.25);
        // A second noise value is drawn here, so the trailing breath is not a copy of the noise in
        // the source.
        b[i] = lp.process(formed * voiceEnv * 4.0f + breathBand.process(noise.white()) * breathEnv);
    }
    // Reverb runs on a copy, so b stays dry and the room is added at a quarter level.
    Buffer send = b;
    Reverb::apply(send, {.roomSize = 0.4, .damping = 0.6, .width = 0.0, .preDelay = 0.006}, 1.0f, 0.0f);
    b.mix(send, 0.0, 0.25f);
    finish(b, -2.5, 0.1);
    return b;
}

Buffer heartbeat() {
    // 0.9 s per beat (about 67 per minute) so it can be looped under low health.
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.9);
    // Each beat is a tone that drops to its resting pitch (67.6 to 52 Hz for the first) plus a
    // burst of dull noise at the same instant.
    auto beat = [&](double at, double hz, float gain, std::uint64_t seed) {
        addToneHit(b, {.start = at, .attack = 0.008, .decay = 0.05, .length = 0.3, .hz = hz * 1.3, .endHz = hz,
                       .glide = 0.02, .gain = gain});
        addNoiseHit(b, {.start = at, .attack = 0.006, .decay = 0.03, .length = 0.2, .lowpassHz = 160,
                        .gain = gain * 0.8f, .color = NoiseColor::Pink, .seed = seed});
    };
    beat(0.02, 52, 1.0f, 301);   // lub
    // Its longest layer ends at 0.29 + 0.3 = 0.59 s, well before the loop point at 0.9 s. Keep
    // that margin when moving or lengthening beats.
    beat(0.29, 62, 0.7f, 302);   // dub
    finish(b, -2.0, 0.1);
    return b;
}

Buffer heartbeatHeld() {
    // Heard from inside with the breath held: 0.75 s a beat (80 a minute, the
    // game raises the pitch as the breath runs out), a heavy low thump, the
    // push of blood behind it, nothing left at the ends so it loops cleanly.
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.75);
    auto beat = [&](double at, double hz, float gain, std::uint64_t seed) {
        addToneHit(b, {.start = at, .attack = 0.006, .decay = 0.06, .length = 0.32, .hz = hz * 1.5, .endHz = hz,
                       .glide = 0.015, .lowpassHz = 220, .gain = gain});
        // An octave below the main tone and without a glide, entering 4 ms later.
        addToneHit(b, {.start = at + 0.004, .attack = 0.01, .decay = 0.09, .length = 0.35, .hz = hz * 0.5,
                       .gain = gain * 0.6f});
        addNoiseHit(b, {.start = at, .attack = 0.02, .decay = 0.07, .length = 0.3, .lowpassHz = 140,
                        .gain = gain * 0.9f, .color = NoiseColor::Brown, .seed = seed});
    };
    beat(0.015, 48, 1.0f, 321);  // lub
    // The longest layer ends at 0.245 + 0.004 + 0.35 = 0.599 s, inside the 0.75 s loop.
    beat(0.245, 58, 0.75f, 322); // dub
    finish(b, -2.0, 0.08);
    return b;
}

Buffer heal() {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, 1.5);
    // A rising major arpeggio of soft bells over a warm swell: things getting better.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    // The count must match the notes array. The last note starts at 0.28 s and lasts 1.2 s, so it
    // just fits in the 1.5 s buffer.
    for (int k = 0; k < 5; ++k) {
        const double at = 0.07 * k;
        // The slightly sharp twin beats against the first tone, about 2 times a second on the
        // lowest note, which makes the bell shimmer.
        for (double detune : {1.0, 1.004})
            addToneHit(b, {.start = at, .attack = 0.004, .decay = 0.35, .length = 1.2, .hz = notes[k] * detune,
                           .gain = 0.3f});
        addToneHit(b, {.start = at, .attack = 0.002, .decay = 0.1, .length = 0.5, .hz = notes[k] * 3.0, .gain = 0.06f});
    }
    // Root, fifth and octave with a slow attack, so the swell grows under the notes instead of
    // striking with them.
    for (double hz : {261.63, 392.0, 523.25})
        addToneHit(b, {.start = 0.0, .attack = 0.25, .decay = 0.4, .length = 1.4, .hz = hz, .gain = 0.12f});
    // One generator feeds all the sparkles, so reordering or adding draws changes every later one.
    Random sparkle(311);
    for (int k = 0; k < 24; ++k) {
        const double early = sparkle.uniform();  // squared-ish: most sparkles come early
        const double at = 0.1 + 0.9 * early * sparkle.uniform();
        const double hz = sparkle.range(2600, 5200);
        const auto level = static_cast<float>(sparkle.range(0.02, 0.06));
        addBell(b, at, hz, 0.08, level);
    }
    Buffer send = b;
    Reverb::apply(send, {.roomSize = 0.75, .damping = 0.4, .width = 0.0, .preDelay = 0.02}, 1.0f, 0.0f);
    b.mix(send, 0.0, 0.9f);
    finish(b, -3.0, 0.3);
    return b;
}

// pitch scales the filters and tones but not the timing: 0.9 lowers the 320 Hz cutoff to 288 Hz.
// The seed is offset per part, so heel and ball get different noise.
Buffer footstep(std::uint64_t seed, double pitch) {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.3);
    // Heel, then the ball of the foot, on grit over hard ground.
    for (int part = 0; part < 2; ++part) {
        const double at = 0.005 + 0.055 * part;
        const float g = part == 0 ? 1.0f : 0.6f;
        addNoiseHit(b, {.start = at, .attack = 0.002, .decay = 0.025, .length = 0.15, .lowpassHz = 320 * pitch,
                        .gain = g * 1.2f, .color = NoiseColor::Pink, .seed = seed + static_cast<std::uint64_t>(part)});
        addToneHit(b, {.start = at, .attack = 0.002, .decay = 0.02, .length = 0.1, .hz = 110 * pitch,
                       .endHz = 80 * pitch,
                       .glide = 0.02, .gain = g * 0.4f});
        addGrains(b, {.start = at, .span = 0.1, .count = 22, .thinning = 0.04, .grainDecay = 0.002,
                      .bandHz = 2000 * pitch, .bandSpread = 0.6, .q = 1.5, .gain = g * 0.35f,
                      .seed = seed + 10 + static_cast<std::uint64_t>(part)});
    }
    finish(b, -4.0, 0.06);
    return b;
}

} // namespace

void addCharacterSounds(SoundList& list) {
    list.push_back({"player_hurt.ogg", "Player hit: a short pained grunt", [] {
                        return renderGrunt({.length = 0.3, .f0Start = 150, .f0Peak = 185, .f0End = 125, .peakAt = 0.25,
                                            .from = kUh, .to = kUh, .breath = 0.3, .creak = 0.2, .attack = 0.015,
                                            .seed = 401});
                    }});
    list.push_back({"player_death.ogg", "Player killed: a long falling groan, breath fading out", [] {
                        return renderGrunt({.length = 1.1, .f0Start = 165, .f0Peak = 175, .f0End = 82, .peakAt = 0.15,
                                            .from = kAh, .to = kUh, .breath = 0.35, .creak = 0.7, .attack = 0.03,
                                            .seed = 402});
                    }});
    list.push_back({"enemy_death1.ogg", "Enemy killed: a low choked grunt", [] {
                        return renderGrunt({.length = 0.5, .f0Start = 125, .f0Peak = 140, .f0End = 88, .peakAt = 0.2,
                                            .from = kUh, .to = kOh, .breath = 0.35, .creak = 0.6, .attack = 0.02,
                                            .seed = 403});
                    }});
    list.push_back({"enemy_death2.ogg", "Enemy killed: a short cry falling off", [] {
                        return renderGrunt({.length = 0.7, .f0Start = 135, .f0Peak = 150, .f0End = 78, .peakAt = 0.18,
                                            .from = kEh, .to = kAh, .breath = 0.4, .creak = 0.7, .attack = 0.02,
                                            .seed = 404});
                    }});
    // The final true goes with the two sounds meant to loop.
    list.push_back({"heartbeat.ogg", "Heartbeat for low health, one beat per 0.9 s, loopable", heartbeat, true});
    list.push_back({"heartbeat_held.ogg", "Heartbeat with the breath held behind a scope: heavy and close, one beat per 0.75 s, loopable",
                    heartbeatHeld, true});
    list.push_back({"heal.ogg", "Health kit used: rising bell shimmer", heal});
    list.push_back({"footstep1.ogg", "Footstep on gritty hard ground", [] { return footstep(501, 1.0); }});
    list.push_back({"footstep2.ogg", "Footstep, the other foot", [] { return footstep(511, 0.9); }});
}

} // namespace soundgen
