// Menu and HUD sounds: clicks, shop, rewards, briefing typewriter, alerts.
// Kept soft and short; they play often.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Noise.h"
#include "dsp/Oscillator.h"
#include "dsp/Random.h"
#include "dsp/Reverb.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

// The room size is a parameter because a coin drawer and a reward need different spaces. A copy
// takes the reverb without any dry part, and wet scales it as it is mixed back, leaving the direct
// sound as it was.
void addAir(Buffer& b, double room, float wet) {
    Buffer send = b;
    Reverb::apply(send, {.roomSize = room, .damping = 0.5, .width = 0.0, .preDelay = 0.01}, 1.0f, 0.0f);
    b.mix(send, 0.0, wet);
}

// A held tone with soft edges, for beeps and alarm pulses.
void addBeep(Buffer& b, double at, double length, double hz, Wave wave, double lowpassHz, float gain) {
    // The beep is shaped in a buffer of its own and then added, so calls at the same time stack up
    // into one richer tone, as uiError and alarm do.
    const int rate = b.sampleRate();
    Buffer part = Buffer::ofSeconds(rate, length);
    Oscillator osc(wave, rate);
    Biquad lp(Biquad::Type::Lowpass, lowpassHz, 0.7, rate);
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const double t = part.timeOf(i);
        // It opens over 8 ms and closes over the last 20, which prevents clicks at either end. A
        // beep shorter than 28 ms would never reach full level; the shortest used here is 60 ms.
        const float env = smoothStep(t, 0.0, 0.008) * (1.0f - smoothStep(t, length - 0.02, length));
        // The envelope is applied after the filter, so whatever the filter still rings with is
        // faded out too.
        part[i] = lp.process(osc.next(hz)) * env * gain;
    }
    b.mix(part, at);
}

// Two tones an octave apart form the tick, the lower one fading a little slower, and a noise burst
// of about a millisecond sharpens the front.
Buffer uiClick() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.08);
    addToneHit(b, {.attack = 0.0005, .decay = 0.008, .length = 0.05, .hz = 1900, .gain = 0.6f});
    addToneHit(b, {.attack = 0.0008, .decay = 0.012, .length = 0.06, .hz = 950, .gain = 0.4f});
    addNoiseHit(b, {.attack = 0.0002, .decay = 0.0012, .length = 0.01, .highpassHz = 3000, .gain = 0.25f, .seed = 601});
    finish(b, -5.0, 0.02);
    return b;
}

// The second blip is a fifth lower, 587 against 880 Hz, and starts at 0.06 s while the first still
// sounds, so the pair is heard as one falling gesture.
Buffer uiBack() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.22);
    addToneHit(b, {.attack = 0.001, .decay = 0.03, .length = 0.12, .hz = 880, .lowpassHz = 2500, .wave = Wave::Triangle,
                   .gain = 0.5f});
    addToneHit(b, {.start = 0.06, .attack = 0.001, .decay = 0.05, .length = 0.15, .hz = 587, .lowpassHz = 2500,
                   .wave = Wave::Triangle,
                   .gain = 0.5f});
    finish(b, -5.0, 0.03);
    return b;
}

// The clack sits at time zero and the bells follow at 0.07 and 0.1 s, a fifth apart, so the two
// halves of the sound stay distinct.
Buffer uiBuy() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.1);
    // Ka-: the drawer's clack and the coins; -ching: the bell.
    addMetalHit(b, {.hz = 1200, .decay = 0.02, .brightness = 0.6, .tick = 1.0, .gain = 0.5, .seed = 611});
    addNoiseHit(b, {.attack = 0.0005, .decay = 0.01, .length = 0.06, .lowpassHz = 2500, .gain = 0.4f,
                    .color = NoiseColor::Pink, .seed = 612});
    addBell(b, 0.07, 1318.5, 0.35, 0.5f);
    addBell(b, 0.1, 1975.5, 0.3, 0.35f);
    Random random(613);
    // Eight quiet coins land between 0.09 and 0.39 s. The initializers are evaluated in written
    // order, so time, pitch, gain and seed are drawn the same way on each render.
    for (int k = 0; k < 8; ++k)
        addMetalHit(b, {.start = 0.09 + 0.3 * random.uniform(), .hz = random.range(4500, 6500), .decay = 0.03,
                        .brightness = 0.5, .tick = 0.3, .gain = static_cast<float>(random.range(0.05, 0.12)),
                        .seed = random.nextBits(), .tube = true});
    addAir(b, 0.5, 0.25f);
    finish(b, -2.0, 0.2);
    return b;
}

Buffer uiError() {
    // Each pulse lasts 0.11 s and the second starts at 0.16, leaving a 50 ms gap that keeps them
    // countable.
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.4);
    // Two low, slightly rough pulses: "no".
    for (double at : {0.0, 0.16}) {
        // The two squares lie a semitone apart and beat about 12 times a second, which gives the
        // roughness. The lowpass at 1100 Hz takes off the buzz.
        addBeep(b, at, 0.11, 196.0, Wave::Square, 1100, 0.4f);
        addBeep(b, at, 0.11, 207.7, Wave::Square, 1100, 0.3f);
    }
    finish(b, -8.0, 0.03);
    return b;
}

// Only 50 ms long, because a running tally plays it over and over.
Buffer coinTick() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.05);
    addMetalHit(b, {.hz = 3800, .decay = 0.008, .brightness = 0.6, .tick = 0.5, .gain = 0.8, .seed = 621,
                    .tube = true});
    addToneHit(b, {.attack = 0.0004, .decay = 0.005, .length = 0.03, .hz = 2600, .gain = 0.3f});
    finish(b, -6.0, 0.01);
    return b;
}

Buffer reward() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.8);
    // A bright run up a major pentatonic, landing on a chord that glows.
    const double scale[] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0, 3520.0};
    // The bells start 45 ms apart and ring longer than that, so they blur into a sweep. The bound
    // of 10 must match the number of notes in scale.
    for (int k = 0; k < 10; ++k) addBell(b, 0.045 * k, scale[k], 0.25, 0.3f);
    // The four chord tones are C, E, G and C, with a soft 10 ms attack so they swell in under the
    // bells. They end at 1.72 s, inside the 1.8 s buffer.
    for (double hz : {523.25, 659.25, 783.99, 1046.5})
        addToneHit(b, {.start = 0.42, .attack = 0.01, .decay = 0.45, .length = 1.3, .hz = hz, .lowpassHz = 3000,
                       .wave = Wave::Triangle, .gain = 0.18f});
    addBell(b, 0.45, 2093.0, 0.6, 0.35f);
    Random sparkle(631);
    for (int k = 0; k < 20; ++k) {
        // One draw per statement: argument order is up to the compiler, the output must not be.
        const double at = 0.4 + 0.8 * sparkle.uniform();
        const double hz = sparkle.range(3000, 6000);
        const auto level = static_cast<float>(sparkle.range(0.03, 0.08));
        addBell(b, at, hz, 0.06, level);
    }
    addAir(b, 0.75, 0.6f);
    finish(b, -2.0, 0.3);
    return b;
}

// Mechanism first, music second: two clacks and a low knock within 60 ms, then two bells rising by
// a fifth, from 784 to 1175 Hz.
Buffer unlock() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.0);
    addMetalHit(b, {.hz = 1500, .decay = 0.025, .brightness = 0.7, .tick = 1.0, .gain = 0.6, .seed = 641});
    addToneHit(b, {.attack = 0.0008, .decay = 0.015, .length = 0.08, .hz = 260, .endHz = 200, .glide = 0.01,
                   .gain = 0.5f});
    addMetalHit(b, {.start = 0.06, .hz = 2300, .decay = 0.012, .brightness = 0.7, .tick = 0.8, .gain = 0.4,
                    .seed = 642});
    addBell(b, 0.14, 783.99, 0.4, 0.45f);
    addBell(b, 0.27, 1174.7, 0.45, 0.5f);
    addAir(b, 0.6, 0.35f);
    finish(b, -2.0, 0.2);
    return b;
}

// A click with a 4 ms decay and a small falling tone for the key's bottom, with no reverb, so that
// fast typing does not smear.
Buffer typingTick() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.06);
    addMetalHit(b, {.hz = 2500, .decay = 0.004, .brightness = 0.8, .tick = 0.8, .gain = 0.6, .seed = 651});
    addToneHit(b, {.attack = 0.0005, .decay = 0.006, .length = 0.04, .hz = 600, .endHz = 450, .glide = 0.005,
                   .gain = 0.4f});
    finish(b, -6.0, 0.01);
    return b;
}

// The punch is immediate, and the bells enter at 10, 15 and 20 ms so that they do not mask its
// attack. Their pitches are a root, its fifth and its octave; with no third the chord is neither
// major nor minor.
Buffer headshotSting() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.1);
    // A low punch under a bright, open-fifth chime.
    addToneHit(b, {.attack = 0.001, .decay = 0.08, .length = 0.4, .hz = 95, .endHz = 50, .glide = 0.04, .gain = 0.9f});
    addNoiseHit(b, {.attack = 0.0008, .decay = 0.03, .length = 0.15, .lowpassHz = 900, .gain = 0.8f,
                    .color = NoiseColor::Pink, .seed = 661});
    addNoiseHit(b, {.attack = 0.0003, .decay = 0.004, .length = 0.03, .highpassHz = 3000, .gain = 0.3f, .seed = 662});
    addBell(b, 0.01, 880.0, 0.4, 0.4f);
    addBell(b, 0.015, 1318.5, 0.38, 0.35f);
    addBell(b, 0.02, 1760.0, 0.35, 0.3f);
    addAir(b, 0.7, 0.4f);
    finish(b, -1.5, 0.2);
    return b;
}

// The loop assigns to b and would wipe out anything already there, so it has to run before the
// blips are mixed in.
Buffer scannerOn() {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, 1.15);
    // The x-ray sweeping up through the band, with a mains-like hum under it,
    // then two short blips as it locks on.
    Oscillator sweep(Wave::Sine, rate);
    Oscillator hum(Wave::Square, rate);
    Noise noise(671);
    Biquad band(Biquad::Type::Bandpass, 200, 4.0, rate);
    Biquad humLp(Biquad::Type::Lowpass, 700, 0.7, rate);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        const double t = b.timeOf(i);
        const double u = std::min(t / 0.8, 1.0);
        // The sweep climbs by equal ratios, which the ear hears as a steady rise: 200 Hz at the
        // start, about 693 at 0.4 s and 2400 from 0.8 s on, apart from a 3 percent wobble. The
        // blips use 2400 as well, so they sound like the pitch it has locked on to.
        const double hz = 200.0 * std::pow(12.0, u) * (1.0 + 0.03 * std::sin(2.0 * std::numbers::pi * 18.0 * t));
        // The noise band sits at 1.5 times the sweep's pitch and is retuned every 16 frames, which
        // is often enough for a pitch that moves this slowly.
        if (i % 16 == 0) band.set(hz * 1.5, 4.0);
        // The sweep is silent by 0.85 s, just before the first blip at 0.86. The hum fades more
        // slowly, until 1.0 s, and so bridges the change.
        const float env = smoothStep(t, 0.0, 0.05) * (1.0f - smoothStep(t, 0.7, 0.85));
        const float humEnv = smoothStep(t, 0.0, 0.1) * (1.0f - smoothStep(t, 0.6, 1.0));
        b[i] = sweep.next(hz) * env * 0.45f + band.process(noise.white()) * env * 0.6f +
               humLp.process(hum.next(120.0)) * humEnv * 0.12f;
    }
    addBeep(b, 0.86, 0.06, 2400, Wave::Triangle, 6000, 0.35f);
    addBeep(b, 0.95, 0.08, 2400, Wave::Triangle, 6000, 0.35f);
    addAir(b, 0.5, 0.25f);
    finish(b, -5.0, 0.1);
    return b;
}

// Even steps take the high note and odd steps the low one. Steps are 0.25 s apart and 0.22 long,
// leaving 30 ms of silence between them, and the last ends at 0.97 s.
Buffer alarm() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.05);
    // Hi-lo klaxon, twice: urgent but not shrill.
    for (int k = 0; k < 4; ++k) {
        const double hz = k % 2 == 0 ? 932.3 : 698.5;
        addBeep(b, 0.25 * k, 0.22, hz, Wave::Saw, 1800, 0.35f);
        // A faint square a fifth above thickens the horn, while the 1800 Hz lowpass on both layers
        // keeps it from turning shrill.
        addBeep(b, 0.25 * k, 0.22, hz * 1.5, Wave::Square, 1800, 0.08f);
    }
    addAir(b, 0.5, 0.25f);
    finish(b, -5.0, 0.05);
    return b;
}

// A sine and a triangle share pitch and timing. The triangle adds odd harmonics, and its lowpass
// at 3000 Hz weakens those above the third, so the beep has some edge without harshness.
Buffer warningBeep() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.25);
    addBeep(b, 0.0, 0.18, 1000.0, Wave::Sine, 8000, 0.6f);
    addBeep(b, 0.0, 0.18, 1000.0, Wave::Triangle, 3000, 0.3f);
    finish(b, -9.0, 0.03);
    return b;
}

// Two tones an octave apart give the tick its pitch, and a low one falling from 420 to 360 Hz adds
// a wooden knock. All start at zero, so the tick lands exactly when playback does.
Buffer countdownTick() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.1);
    addToneHit(b, {.attack = 0.0005, .decay = 0.01, .length = 0.06, .hz = 1200, .gain = 0.5f});
    addToneHit(b, {.attack = 0.0004, .decay = 0.005, .length = 0.04, .hz = 2400, .gain = 0.25f});
    addToneHit(b, {.attack = 0.0008, .decay = 0.008, .length = 0.05, .hz = 420, .endHz = 360, .glide = 0.01,
                   .gain = 0.35f});
    finish(b, -4.0, 0.02);
    return b;
}

} // namespace

// Entries hold the function itself, so a sound is rendered only when the holder of the list calls
// it. The file name is given here and nowhere else in this code, apart from the renderers' own
// matching names.
void addInterfaceSounds(SoundList& list) {
    list.push_back({"ui_click.ogg", "Button click: short soft tick", uiClick});
    list.push_back({"ui_back.ogg", "Back / close: two soft falling blips", uiBack});
    list.push_back({"ui_buy.ogg", "Purchase: register clack, coins and a bright chime", uiBuy});
    list.push_back({"ui_error.ogg", "Not enough money: two low soft buzzes", uiError});
    list.push_back({"coin_tick.ogg", "Tally counting tick, very short", coinTick});
    list.push_back({"reward.ogg", "Reward: bright rising sparkle onto a glowing chord", reward});
    list.push_back({"unlock.ogg", "Unlock: latch clack and a rising two-note chime", unlock});
    list.push_back({"typing_tick.ogg", "Briefing typewriter tick", typingTick});
    list.push_back({"headshot_sting.ogg", "Head shot: low punch under a bright open chime", headshotSting});
    list.push_back({"scanner_on.ogg", "X-ray scanner on: rising sweep, hum, two lock-on blips", scannerOn});
    list.push_back({"alarm.ogg", "Enemy alerted: short hi-lo klaxon", alarm});
    list.push_back({"warning_beep.ogg", "Warning beep", warningBeep});
    list.push_back({"countdown_tick.ogg", "Countdown tick", countdownTick});
}

} // namespace soundgen
