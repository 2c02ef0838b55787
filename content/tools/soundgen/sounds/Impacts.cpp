// Bullet impacts on each surface, and breaking glass.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Noise.h"
#include "dsp/Random.h"
#include "dsp/Reverb.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

// Reverb runs on a copy with the dry part at zero, and the copy is mixed back at wet. The direct
// hit therefore keeps its full level, and the 8 ms delay before the reverb leaves its attack
// clear.
void addOutdoorAir(Buffer& b, float wet) {
    Buffer send = b;
    Reverb::apply(send, {.roomSize = 0.6, .damping = 0.65, .width = 0.0, .preDelay = 0.008}, 1.0f, 0.0f);
    b.mix(send, 0.0, wet);
}

// Most of the weight comes from the pink noise below 600 Hz, at 1.6, with the falling tone
// underneath. The smack waits 4 ms so that the thud is heard first. No outdoor air is added, which
// keeps the hit dull and close.
Buffer impactFlesh() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.32);
    // A dull body thud with a short wet smack on top; nothing gory.
    addToneHit(b, {.attack = 0.001, .decay = 0.03, .length = 0.25, .hz = 150, .endHz = 75, .glide = 0.03,
                   .gain = 0.6f});
    addNoiseHit(b, {.attack = 0.001, .decay = 0.04, .length = 0.25, .lowpassHz = 600, .gain = 1.6f,
                    .color = NoiseColor::Pink, .seed = 201});
    addNoiseHit(b, {.start = 0.004, .attack = 0.002, .decay = 0.02, .length = 0.12, .bandHz = 900, .bandQ = 1.5,
                    .bandEndHz = 600, .gain = 0.5f, .seed = 202});
    addGrains(b, {.start = 0.01, .span = 0.06, .count = 8, .thinning = 0.03, .grainDecay = 0.004, .bandHz = 1100,
                  .bandSpread = 0.3, .q = 2.0, .gain = 0.15f, .seed = 203});
    finish(b, -2.0, 0.06);
    return b;
}

// Layers are ordered by how slowly they start and fade: the crack is gone in milliseconds, the
// chips spray until 0.36 s, and the dust fades in over 30 ms at a gain of 0.08. The dust ends at
// 0.62 s, just inside the buffer.
Buffer impactConcrete() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.65);
    // Sharp crack, chips spraying, dust settling.
    addNoiseHit(b, {.attack = 0.0003, .decay = 0.008, .length = 0.08, .highpassHz = 1200, .gain = 1.2f, .seed = 211});
    addNoiseHit(b, {.attack = 0.0008, .decay = 0.025, .length = 0.15, .lowpassHz = 1800, .gain = 0.8f,
                    .color = NoiseColor::Pink, .seed = 212});
    addToneHit(b, {.attack = 0.0008, .decay = 0.02, .length = 0.1, .hz = 240, .endHz = 140, .glide = 0.01,
                   .gain = 0.5f});
    addGrains(b, {.start = 0.01, .span = 0.35, .count = 55, .thinning = 0.09, .grainDecay = 0.0025, .bandHz = 3200,
                  .bandSpread = 0.5, .q = 1.5, .gain = 0.45f, .seed = 213});
    addNoiseHit(b, {.start = 0.02, .attack = 0.03, .decay = 0.15, .length = 0.6, .highpassHz = 2500,
                    .lowpassHz = 7000, .gain = 0.08f, .seed = 214});
    addOutdoorAir(b, 0.5f);
    finish(b, -2.0, 0.15);
    return b;
}

// The clang goes straight into the main buffer, while the whine is built in one of its own so that
// its swell does not touch the clang.
Buffer impactMetal() {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, 0.95);
    // Clang, then the ricochet whining away and dropping in pitch as it leaves.
    addMetalHit(b, {.hz = 1850, .decay = 0.09, .brightness = 0.9, .tick = 1.2, .gain = 1.0, .seed = 221});
    addNoiseHit(b, {.attack = 0.0003, .decay = 0.006, .length = 0.05, .highpassHz = 2000, .gain = 0.7f, .seed = 222});
    Buffer whine = Buffer::ofSeconds(rate, 0.75);
    Oscillator osc(Wave::Sine, rate);
    Oscillator osc2(Wave::Sine, rate);
    Noise noise(223);
    Biquad air(Biquad::Type::Bandpass, 3000, 6.0, rate);
    for (std::size_t i = 0; i < whine.frames(); ++i) {
        const double t = whine.timeOf(i);
        // The pitch halves every 0.55 s: 3900 Hz at the start, 1950 at 0.55 s and about 1515 at
        // the end. On top rides a wobble of 1.2 percent, 31 times a second, like a tumbling slug.
        const double hz = 3900.0 * std::pow(0.5,
                                            t / 0.55) * (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 31.0 * t));
        // The hiss filter follows the whine's pitch, retuned every 16 frames because the pitch
        // barely moves in between and new coefficients cost time. Frame 0 retunes it too, so the
        // 3000 given at construction is never heard.
        if (i % 16 == 0) air.set(hz, 6.0);
        // The second oscillator runs at 2.02 times the pitch, not 2, and the slight mistuning
        // makes the tone rougher. Both advance on every frame, which keeps their phase unbroken
        // while the pitch slides.
        const float tone = osc.next(hz) + 0.3f * osc2.next(hz * 2.02);
        const float hiss = air.process(noise.white()) * 3.0f;
        whine[i] = (tone * 0.6f + hiss) * bump(t, 0.06, 0.75);
    }
    // Starting 30 ms in lets the clang speak first. The whine then ends at 0.78 s, leaving room in
    // the 0.95 s buffer for the air.
    b.mix(whine, 0.03, 0.45f);
    addOutdoorAir(b, 0.35f);
    finish(b, -1.5, 0.15);
    return b;
}

Buffer impactWood() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.45);
    // Hollow thunk from the plank's few low modes, splinters on top.
    const double modes[] = {190, 430, 780, 1300};
    // Decays pair with modes by index, and higher modes die sooner, as in real wood. The loop
    // bound is a plain 4, so change it along with both arrays.
    const double decays[] = {0.06, 0.04, 0.025, 0.015};
    // Gain falls with the mode number: 1, 0.67, 0.5 and 0.4. Each mode starts 5 percent sharp, so
    // the lowest slides from 199.5 to 190 Hz.
    for (int k = 0; k < 4; ++k)
        addToneHit(b, {.attack = 0.0006, .decay = decays[k], .length = 0.3, .hz = modes[k] * 1.05, .endHz = modes[k],
                       .glide = 0.01, .gain = static_cast<float>(1.0 / (1.0 + 0.5 * k))});
    addNoiseHit(b, {.attack = 0.0004, .decay = 0.012, .length = 0.08, .bandHz = 1800, .bandQ = 0.8, .gain = 0.9f,
                    .seed = 231});
    addGrains(b, {.start = 0.004, .span = 0.15, .count = 22, .thinning = 0.05, .grainDecay = 0.002, .bandHz = 2600,
                  .bandSpread = 0.5, .q = 2.0, .gain = 0.35f, .seed = 232});
    addOutdoorAir(b, 0.3f);
    finish(b, -2.0, 0.08);
    return b;
}

// The plop carries the sound: its tone rises, where the thuds on other surfaces fall. Spray and a
// dull splash start around it, and the bubbles repeat the rise on a small scale.
Buffer impactWater() {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, 0.9);
    // Plop: the cavity's resonance rising as it closes, then spray and bubbles.
    addToneHit(b, {.attack = 0.002, .decay = 0.035, .length = 0.18, .hz = 320, .endHz = 1300, .glide = 0.035,
                   .gain = 1.2f});
    addNoiseHit(b, {.start = 0.01, .attack = 0.01, .decay = 0.07, .length = 0.5, .highpassHz = 1500, .lowpassHz = 7000,
                    .gain = 0.25f, .seed = 241});
    addNoiseHit(b, {.attack = 0.002, .decay = 0.05, .length = 0.3, .lowpassHz = 700, .gain = 0.6f,
                    .color = NoiseColor::Pink, .seed = 242});
    Random random(243);
    // Bubbles start between 0.05 and 0.55 s, and the exponential thins them out: the earliest keep
    // about 85 percent of their drawn gain, the latest about 16. A bubble at 600 Hz slides up to
    // 960. Time and pitch are drawn beforehand because the gain and the end pitch depend on them.
    for (int k = 0; k < 9; ++k) {
        const double at = 0.05 + random.range(0.0, 0.5);
        const double hz = random.range(600, 1600);
        addToneHit(b, {.start = at, .attack = 0.001, .decay = 0.02, .length = 0.08, .hz = hz, .endHz = hz * 1.6,
                       .glide = 0.02, .gain = static_cast<float>(random.range(0.08, 0.22) * std::exp(-at / 0.3))});
    }
    addOutdoorAir(b, 0.2f);
    finish(b, -2.0, 0.2);
    return b;
}

// Two noise bursts make the crack and the shatter; the tinkling is 70 separate metal hits, crowded
// at the start and sparser later.
Buffer glassBreak() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.6);
    // The pane cracks, shatters, and the shards tinkle down for a second.
    addNoiseHit(b, {.attack = 0.0003, .decay = 0.01, .length = 0.1, .highpassHz = 1500, .gain = 1.0f, .seed = 251});
    addNoiseHit(b, {.attack = 0.002, .decay = 0.09, .length = 0.6, .highpassHz = 3000, .gain = 0.5f, .seed = 252});
    Random random(253);
    for (int k = 0; k < 70; ++k) {
        // This turns an even draw into an exponential spread, so most shards fall early: a draw of
        // 0.5 gives about 0.23 s. The factor 0.96 keeps the logarithm's argument at 0.04 or above,
        // which caps the time near 1.13 s and avoids the log of zero.
        const double at = -0.35 * std::log(1.0 - random.uniform() * 0.96);
        const double hz = random.range(2400, 7500);
        // Later shards are also quieter; at the latest possible time the factor is about 0.15.
        const double level = random.range(0.2, 1.0) * std::exp(-at / 0.6);
        // The decay and the seed come from the same generator, evaluated in the order written, so
        // inserting another draw changes the shards that follow.
        addMetalHit(b, {.start = at, .hz = hz, .decay = random.range(0.02, 0.06), .brightness = 0.6, .tick = 0.3,
                        .gain = static_cast<float>(level * 0.5), .seed = random.nextBits()});
    }
    addOutdoorAir(b, 0.3f);
    finish(b, -1.5, 0.3);
    return b;
}

} // namespace

// These functions are private to the file, so a new impact is reachable only once it is added to
// this list. The functions are stored here, not run.
void addImpactSounds(SoundList& list) {
    list.push_back({"impact_flesh.ogg", "Bullet hitting a body: dull thud with a short wet smack", impactFlesh});
    list.push_back({"impact_concrete.ogg", "Bullet on concrete: sharp crack, chips, dust", impactConcrete});
    list.push_back({"impact_metal.ogg", "Bullet on steel: clang and a ricochet whining away", impactMetal});
    list.push_back({"impact_wood.ogg", "Bullet into wood: hollow thunk and splinters", impactWood});
    list.push_back({"impact_water.ogg", "Bullet into water: plop, spray, bubbles", impactWater});
    list.push_back({"glass_break.ogg", "Window pane shattering, shards tinkling down", glassBreak});
}

} // namespace soundgen
