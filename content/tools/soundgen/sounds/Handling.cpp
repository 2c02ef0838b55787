// Weapon handling: bolt, magazines, single rounds, raising and lowering,
// empty click, brass, scope, knife, grenade. Each is a short score of metal
// clicks, scrapes, knocks and rustles laid out in seconds.
#include <cmath>
#include <cstdint>

#include "dsp/Biquad.h"
#include "dsp/Echo.h"
#include "dsp/Envelope.h"
#include "dsp/Mixer.h"
#include "dsp/Noise.h"
#include "dsp/Random.h"
#include "dsp/Reverb.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

// The low wooden-metal knock of parts seating into a stock.
void addKnock(Buffer& b, double at, double hz, float gain) {
    // The tone starts 30 percent sharp and glides down to hz, so a 230 Hz knock begins at 299 Hz.
    // The drop is what makes it read as a thud and not a beep.
    addToneHit(b, {.start = at, .attack = 0.0005, .decay = 0.012, .length = 0.08, .hz = hz * 1.3, .endHz = hz,
                   .glide = 0.01, .gain = gain});
    // The seed is built from pitch and time, then cut to a whole number: 230 Hz at 0.6 s gives
    // 1610 + 600 = 2210. Callers need not pass a seed and a repeated render stays the same, but
    // moving or retuning a knock also changes its noise. Neither value may be negative, because
    // the cast is to an unsigned type.
    addNoiseHit(b, {.start = at, .attack = 0.0003, .decay = 0.006, .length = 0.04, .lowpassHz = hz * 6.0,
                    .gain = gain * 0.5f, .color = NoiseColor::Pink,
                    .seed = static_cast<std::uint64_t>(hz * 7 + at * 1000)});
}

// Hand and sleeve on the rifle: soft low noise swelling and fading.
void addRustle(Buffer& b, double at, double length, double hz, float gain, std::uint64_t seed) {
    // The three band frequencies hang on hz, so one number sets the cloth's colour: 1400 starts at
    // 1120, swells to 1400 and sinks to 980.
    addWhoosh(b, {.start = at, .length = length, .peakAt = 0.4, .fromHz = hz * 0.8, .peakHz = hz, .toHz = hz * 0.7,
                  .q = 0.6, .gain = gain, .seed = seed});
    // Grains cover the same stretch as the whoosh but sit higher and at a quarter of its gain,
    // adding crackle to the cloth. They use seed + 1 so that the two layers do not run on the same
    // random sequence.
    addGrains(b, {.start = at, .span = length, .count = 25, .thinning = length, .grainDecay = 0.003,
                  .bandHz = hz * 1.8, .bandSpread = 0.4, .q = 1.0, .gain = gain * 0.25f, .seed = seed + 1});
}

// A touch of small-room air, so the mechanics sound close but not dead.
void addCloseRoom(Buffer& b, float wet) {
    // The dry level stays at 1.0 and wet sets how much room is added, so this can work directly on
    // the score. Call it once, after the last layer; anything added later would sound outside the
    // room.
    Reverb::apply(b, {.roomSize = 0.35, .damping = 0.7, .width = 0.0, .preDelay = 0.004}, wet, 1.0f);
}

// Four movements share one buffer, with times in seconds from its start. The slides are timed to
// end where the stops hit, so moving a hit means moving or stretching the scrape before it.
Buffer boltCycle() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.92);
    // Up: the handle lifts and the cam turns.
    addMetalHit(b, {.start = 0.01, .hz = 2600, .decay = 0.014, .brightness = 0.9, .tick = 0.8, .gain = 0.7, .seed = 1});
    addScrape(b, {.start = 0.02, .length = 0.07, .fromHz = 1900, .toHz = 2700, .q = 2.5, .gain = 0.35, .seed = 2});
    // Back: a long slide to the stop, the empty case flicks out.
    addScrape(b, {.start = 0.12, .length = 0.17, .fromHz = 2300, .toHz = 1500, .q = 1.8, .gain = 0.55, .seed = 3});
    // The backward slide ends at 0.12 + 0.17 = 0.29 s, and the stop lands 5 ms later. The knock at
    // the same instant gives the metal its weight.
    addMetalHit(b, {.start = 0.295, .hz = 1400, .decay = 0.025, .brightness = 0.7, .tick = 1.0, .gain = 0.9,
                    .seed = 4});
    addKnock(b, 0.295, 320, 0.5f);
    // This is the flicked case, not the rifle: a high, quiet ring with tube set, 45 ms after the
    // stop so that it stands apart from it.
    addMetalHit(b, {.start = 0.34, .hz = 4300, .decay = 0.05, .brightness = 0.6, .tick = 0.2, .gain = 0.18,
                    .seed = 5, .tube = true});
    // Forward: the bolt strips the next round and chambers it.
    addScrape(b, {.start = 0.45, .length = 0.15, .fromHz = 1500, .toHz = 2400, .q = 1.8, .gain = 0.55, .seed = 6});
    // Chambering is the loudest hit of the score, and its knock is lower than the one at the back
    // stop, 230 against 320 Hz. The forward scrape ends exactly here, at 0.45 + 0.15 = 0.6 s.
    addMetalHit(b, {.start = 0.6, .hz = 1200, .decay = 0.03, .brightness = 0.6, .tick = 1.0, .gain = 1.0, .seed = 7});
    addKnock(b, 0.6, 230, 0.7f);
    // Down: the lugs lock.
    addMetalHit(b, {.start = 0.74, .hz = 2900, .decay = 0.012, .brightness = 0.9, .tick = 1.0, .gain = 0.75,
                    .seed = 8});
    addKnock(b, 0.742, 280, 0.45f);
    // The last knock is over by 0.742 + 0.08 = 0.822 s, which leaves about a tenth of a second of
    // the 0.92 s buffer for the room to ring out.
    addCloseRoom(b, 0.25f);
    // Finishing comes last here and in the other scores, so that it works on the complete sound,
    // reverb included.
    finish(b, -1.5, 0.03);
    return b;
}

// Removal and insertion mirror each other: the scrape falls from 1300 to 900 Hz on the way out and
// rises from 900 to 1400 on the way in. The insertion is louder, since the latch is the moment a
// player listens for.
Buffer reloadMag() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 1.62);
    // Out: release button, the magazine slides free.
    addMetalHit(b, {.start = 0.04, .hz = 3100, .decay = 0.01, .brightness = 0.8, .tick = 0.8, .gain = 0.45,
                    .seed = 11});
    addScrape(b, {.start = 0.08, .length = 0.2, .fromHz = 1300, .toHz = 900, .q = 1.5, .gain = 0.45, .seed = 12});
    addMetalHit(b, {.start = 0.29, .hz = 1600, .decay = 0.02, .brightness = 0.6, .tick = 0.6, .gain = 0.4, .seed = 13});
    addKnock(b, 0.29, 260, 0.25f);
    // The hand goes to the pouch for the fresh one.
    addRustle(b, 0.45, 0.35, 1400, 0.28f, 14);
    // A faint touch of metal inside the rustle, which runs from 0.45 to 0.8 s, so the new magazine
    // is heard before it reaches the rifle.
    addMetalHit(b, {.start = 0.7, .hz = 2200, .decay = 0.015, .brightness = 0.6, .tick = 0.4, .gain = 0.15,
                    .seed = 15});
    // In: slide, latch, palm slap to make sure.
    addScrape(b, {.start = 0.9, .length = 0.15, .fromHz = 900, .toHz = 1400, .q = 1.5, .gain = 0.5, .seed = 16});
    // The scrape ends at 0.9 + 0.15 = 1.05 s, right on the latch. Change the two together or a gap
    // opens between slide and click.
    addMetalHit(b, {.start = 1.05, .hz = 1300, .decay = 0.03, .brightness = 0.7, .tick = 1.0, .gain = 1.0, .seed = 17});
    addKnock(b, 1.05, 180, 0.8f);
    // The slap is built from three layers: this low knock, a dull noise for the palm, and a small
    // metal rattle 2 ms later as the rifle answers. The knock is lower and softer than the
    // latch's, so it does not sound like a second latch.
    addKnock(b, 1.27, 150, 0.55f);
    addNoiseHit(b, {.start = 1.27, .attack = 0.0005, .decay = 0.015, .length = 0.08, .lowpassHz = 1300,
                    .gain = 0.35f, .color = NoiseColor::Pink, .seed = 18});
    addMetalHit(b, {.start = 1.272, .hz = 2000, .decay = 0.012, .brightness = 0.6, .tick = 0.3, .gain = 0.25,
                    .seed = 19});
    addCloseRoom(b, 0.25f);
    finish(b, -1.5, 0.05);
    return b;
}

// One round takes 0.42 s, against 1.62 s for a whole magazine. The push ends at 0.12 s and the
// snap follows at 0.13.
Buffer reloadBullet() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.42);
    // Brass pressed over the feed lips, then snapping down onto the follower.
    addScrape(b, {.start = 0.02, .length = 0.1, .fromHz = 3000, .toHz = 2100, .q = 2.5, .gain = 0.4, .seed = 21});
    addMetalHit(b, {.start = 0.13, .hz = 2400, .decay = 0.016, .brightness = 0.8, .tick = 1.0, .gain = 0.9,
                    .seed = 22});
    // The snap's ring is a separate hit with tick at 0.0, because the hit 1 ms earlier already
    // supplies the click. It decays about three times as slowly, 0.05 against 0.016 s.
    addMetalHit(b, {.start = 0.131, .hz = 3600, .decay = 0.05, .brightness = 0.4, .tick = 0.0, .gain = 0.2,
                    .seed = 23, .tube = true});
    addKnock(b, 0.13, 300, 0.35f);
    // A second, softer and lower knock 90 ms on lets the round settle after the snap.
    addKnock(b, 0.22, 240, 0.2f);
    addCloseRoom(b, 0.2f);
    finish(b, -2.0, 0.04);
    return b;
}

// Rustle first, rattles within it, then the grip as a knock and a metal hit 1 ms apart. The grip
// falls at 0.34 s, just after the rustle ends at 0.32.
Buffer weaponReady() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.52);
    addRustle(b, 0.0, 0.32, 1500, 0.5f, 31);
    // A fixed seed gives the same rattle on each render. Braced initializers are evaluated left to
    // right, so each pass draws time, pitch and gain in that order; adding or moving a draw alters
    // the hits after it.
    Random random(32);
    // Slots are 55 ms apart and the jitter is at most 15 ms for draws from 0 to 1, so the hits
    // stay in order. The last one falls between 0.235 and 0.25 s, well before the grip.
    for (int k = 0; k < 4; ++k)  // sling swivels rattling as it comes up
        addMetalHit(b, {.start = 0.07 + 0.055 * k + 0.015 * random.uniform(), .hz = random.range(2900, 4300),
                        .decay = 0.01, .brightness = 0.7, .tick = 0.5, .gain = static_cast<float>(random.range(0.2,
                                                                                                               0.35)),
                        .seed = 33 + static_cast<std::uint64_t>(k)});
    addKnock(b, 0.34, 250, 0.8f);
    addMetalHit(b, {.start = 0.341, .hz = 1500, .decay = 0.02, .brightness = 0.6, .tick = 0.7, .gain = 0.55,
                    .seed = 38});
    addCloseRoom(b, 0.2f);
    finish(b, -2.0, 0.04);
    return b;
}

// The counterpart of weaponReady, made softer: a darker rustle, two fixed rattles that fall in
// pitch and level, and a knock at 180 Hz in place of 250. The knock arrives as the rustle fades
// out at 0.36 s.
Buffer weaponLower() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.5);
    addRustle(b, 0.0, 0.36, 1100, 0.45f, 41);
    addMetalHit(b, {.start = 0.12, .hz = 3300, .decay = 0.01, .brightness = 0.7, .tick = 0.5, .gain = 0.22,
                    .seed = 42});
    addMetalHit(b, {.start = 0.21, .hz = 2800, .decay = 0.01, .brightness = 0.7, .tick = 0.5, .gain = 0.16,
                    .seed = 43});
    addKnock(b, 0.35, 180, 0.45f);
    addCloseRoom(b, 0.2f);
    finish(b, -3.0, 0.04);
    return b;
}

// The break and the reset are 48 ms apart, far enough to be heard as two clicks. The reset is
// higher, shorter and about a third as loud.
Buffer emptyClick() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.14);
    // Trigger break and the pin falling on nothing, then the trigger resetting.
    addMetalHit(b, {.start = 0.002, .hz = 2100, .decay = 0.007, .brightness = 1.0, .tick = 1.0, .gain = 1.0,
                    .seed = 51});
    // A short tone under the first hit gives the click some body; it shares the hit's start time
    // so the two fuse into one sound.
    addToneHit(b, {.start = 0.002, .attack = 0.0003, .decay = 0.006, .length = 0.04, .hz = 950, .gain = 0.45f});
    addMetalHit(b, {.start = 0.05, .hz = 2700, .decay = 0.005, .brightness = 0.8, .tick = 0.6, .gain = 0.35,
                    .seed = 52});
    addCloseRoom(b, 0.15f);
    finish(b, -3.0, 0.02);
    return b;
}

// A spent case bouncing on hard ground, each bounce lower and sooner.
Buffer shellDrop(std::uint64_t seed, double hz) {
    // At the slowest draws the gaps add up to about 0.356 s, so the roll starts by 0.361 and its
    // grains are over by 0.561. That fits in 0.75 s; more bounces or longer gaps need a longer
    // buffer.
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.75);
    Random random(seed);
    double t = 0.005, gap = 0.11 * random.range(0.9, 1.1);
    float gain = 1.0f;
    for (int k = 0; k < 6; ++k) {
        // The ring shortens with the level: 0.08 s on the first bounce, about 0.049 once gain has
        // dropped to 0.55. The added 0.01 keeps the weakest bounces from vanishing into a bare
        // click.
        addMetalHit(b, {.start = t, .hz = hz * random.range(0.96, 1.04), .decay = 0.07 * gain + 0.01,
                        .brightness = 0.8, .tick = 0.7, .gain = gain, .seed = seed + 1 + static_cast<std::uint64_t>(k),
                        .tube = true});
        t += gap;
        // Gap and gain shrink by a fresh random factor on each bounce, so no two intervals match.
        // With a middle factor of 0.625, a 110 ms gap is followed by about 69 and then 43 ms.
        gap *= random.range(0.55, 0.7);
        gain *= static_cast<float>(random.range(0.45, 0.65));
    }
    // It rolls a little before it rests.
    addGrains(b, {.start = t, .span = 0.2, .count = 14, .thinning = 0.12, .grainDecay = 0.004, .bandHz = hz * 0.9,
                  .bandSpread = 0.1, .q = 8.0, .gain = 0.12f, .seed = seed + 20});
    // A slightly larger and brighter room than addCloseRoom, since the case lands on the ground
    // and not in the hands.
    Reverb::apply(b, {.roomSize = 0.4, .damping = 0.5, .width = 0.0}, 0.12f, 1.0f);
    finish(b, -4.0, 0.08);
    return b;
}

// The whoosh peaks at 0.6 of its length, about 0.156 s, and the click lands at 0.21 while it is
// falling, so the detent is not buried. No room is added, which keeps it close to the ear.
Buffer zoomIn() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.36);
    addWhoosh(b, {.start = 0.0, .length = 0.26, .peakAt = 0.6, .fromHz = 600, .peakHz = 2200, .toHz = 1600, .q = 2.0,
                  .gain = 0.35f, .seed = 61});
    addMetalHit(b, {.start = 0.21, .hz = 3400, .decay = 0.006, .brightness = 0.7, .tick = 0.6, .gain = 0.45,
                    .seed = 62});
    addToneHit(b, {.start = 0.21, .attack = 0.0004, .decay = 0.005, .length = 0.03, .hz = 1150, .gain = 0.25f});
    finish(b, -6.0, 0.05);
    return b;
}

// Two whooshes make one blade: a broad low one for the arm and a thin high one for the edge. Their
// peaks nearly meet, at 0.162 and 0.17 s, so shift them together.
Buffer knifeSwing() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.42);
    addWhoosh(b, {.start = 0.0, .length = 0.36, .peakAt = 0.45, .fromHz = 450, .peakHz = 2100, .toHz = 650, .q = 1.4,
                  .gain = 1.0f, .seed = 71});
    addWhoosh(b, {.start = 0.06, .length = 0.22, .peakAt = 0.5, .fromHz = 3000, .peakHz = 6000, .toHz = 3500,
                  .q = 1.2, .gain = 0.25f, .seed = 72});
    finish(b, -2.0, 0.05);
    return b;
}

// The sleeve leads and the whoosh starts halfway through it, peaking near 0.35 s. Its band stays
// below the knife's, 1200 against 2100 Hz at the peak, which makes the arm sound heavier.
Buffer grenadeThrow() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.62);
    addRustle(b, 0.0, 0.2, 1300, 0.35f, 81);
    addWhoosh(b, {.start = 0.1, .length = 0.45, .peakAt = 0.55, .fromHz = 280, .peakHz = 1200, .toHz = 380, .q = 1.0,
                  .gain = 1.0f, .seed = 82});
    finish(b, -2.0, 0.05);
    return b;
}

// The scrape ends at 0.03 + 0.11 = 0.14 s, where the pin comes free and the ring sounds with the
// longest decay in this score. The last hit is the ring swinging back, quieter and shorter.
Buffer grenadePin() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 0.55);
    // The pin's clip gives, the pin scrapes out, the ring swings and chimes.
    addMetalHit(b, {.start = 0.02, .hz = 2600, .decay = 0.01, .brightness = 0.9, .tick = 1.0, .gain = 0.6, .seed = 91});
    addScrape(b, {.start = 0.03, .length = 0.11, .fromHz = 3800, .toHz = 5200, .q = 3.0, .roughness = 0.4, .gain = 0.4,
                  .seed = 92});
    addMetalHit(b, {.start = 0.14, .hz = 3100, .decay = 0.11, .brightness = 0.5, .tick = 0.5, .gain = 0.7, .seed = 93});
    addMetalHit(b, {.start = 0.27, .hz = 3300, .decay = 0.06, .brightness = 0.5, .tick = 0.3, .gain = 0.25,
                    .seed = 94});
    addCloseRoom(b, 0.2f);
    finish(b, -2.5, 0.08);
    return b;
}

// The order of steps matters: the blast is clipped by itself, debris and rumble are laid on top
// unclipped, and reverb and echo then treat the whole mix.
Buffer explosion() {
    const int rate = kSampleRate;
    Buffer b = Buffer::ofSeconds(rate, 4.6);
    // Front: the blast wave.
    addNoiseHit(b, {.attack = 0.002, .decay = 0.07, .length = 0.6, .lowpassHz = 7000, .gain = 1.3f, .seed = 101});
    addNoiseHit(b, {.attack = 0.004, .decay = 0.3, .length = 2.0, .lowpassHz = 900, .gain = 2.2f,
                    .color = NoiseColor::Pink, .seed = 102});
    addToneHit(b, {.attack = 0.004, .decay = 0.45, .length = 2.5, .hz = 60, .endHz = 28, .glide = 0.25, .gain = 1.4f});
    {
        const float p = b.peak();
        // Scaling to a peak of 1 first makes the clipper bite equally hard however the three layer
        // gains are set. The hits above guarantee a peak to divide by.
        b.scale(1.0f / p);
        softClip(b, 3.0f);
    }
    // Debris raining down, a few bigger chunks among the grit.
    addGrains(b, {.start = 0.08, .span = 1.6, .count = 90, .thinning = 0.35, .grainDecay = 0.004, .bandHz = 1800,
                  .bandSpread = 0.6, .q = 1.2, .gain = 0.3f, .seed = 103});
    Random random(104);
    for (int k = 0; k < 7; ++k) {
        // Time and pitch are drawn in statements of their own because the order of function
        // arguments is not fixed. The chunks fall between 0.3 and 1.7 s.
        const double at = 0.3 + random.range(0.0, 1.4);
        const double hz = random.range(140, 400);
        addKnock(b, at, hz, static_cast<float>(random.range(0.08, 0.18)));
    }

    // Tail: low rumble rolling off over the hills.
    Buffer tail = Buffer::ofSeconds(rate, 4.6);
    Noise noise(105);
    // Two lowpasses in series cut more steeply than one, leaving mainly the deepest part of the
    // brown noise.
    Biquad lp(Biquad::Type::Lowpass, 170, 0.7, rate);
    Biquad lp2(Biquad::Type::Lowpass, 260, 0.7, rate);
    Random wander(106);
    float a = 0.5f, target = 0.5f;
    for (std::size_t i = 0; i < tail.frames(); ++i) {
        const double t = tail.timeOf(i);
        // A new loudness target is picked every 2205 frames, the first one at frame 0. The level
        // moves 0.05 percent of the remaining way per frame, covering about two thirds of it
        // before the next pick, so the rumble drifts without steps.
        if (i % 2205 == 0) target = static_cast<float>(wander.range(0.4, 1.0));
        a += (target - a) * 0.0005f;
        tail[i] = lp2.process(lp.process(noise.brown())) * smoothStep(t, 0.02, 0.35) * expDecay(t - 0.35, 0.9) * a;
    }
    // Dividing by the tail's own peak sets it to 2.5 * 0.45 = 1.125 whatever the filters left
    // over. The floor of 1e-6 prevents a division by zero if the tail were silent.
    b.mix(tail, 0.0, 2.5f / std::max(1e-6f, tail.peak()) * 0.45f);

    // The reverb runs on a copy with no dry part, so the direct blast in b keeps its level and the
    // room is added at 0.8.
    Buffer send = b;
    Reverb::apply(send, {.roomSize = 0.9, .damping = 0.6, .width = 0.0, .preDelay = 0.02}, 1.0f, 0.0f);
    b.mix(send, 0.0, 0.8f);
    Echo hills(0.42, 0.3, 900, rate);
    // The echo keeps state, so samples must pass through once and in order. It is fed the value
    // before its own output is added, and runs after the reverb so that the hills return that too.
    for (float& s : b.channel(0)) s += 0.25f * hills.process(s);
    finish(b, -1.2, 1.2);
    return b;
}

} // namespace

// Each entry pairs a file name and a description with a function that renders the sound; nothing
// is rendered here. The two brass entries wrap shellDrop in lambdas to fix its seed and pitch, and
// their pitch ranges do not overlap: 4032 to 4368 Hz and 3360 to 3640.
void addHandlingSounds(SoundList& list) {
    list.push_back({"bolt_cycle.ogg", "Bolt worked: handle up, back (case flicks out), forward, down", boltCycle});
    list.push_back({"reload_mag.ogg", "Magazine change: release, out, pouch, in, latch, palm slap", reloadMag});
    list.push_back({"reload_bullet.ogg", "One round pressed into the magazine", reloadBullet});
    list.push_back({"weapon_ready.ogg", "Rifle raised: sleeve rustle, sling rattle, firm grip", weaponReady});
    list.push_back({"weapon_lower.ogg", "Rifle lowered: rustle, light rattle, soft knock", weaponLower});
    list.push_back({"empty_click.ogg", "Dry fire: trigger and firing pin click on an empty chamber", emptyClick});
    list.push_back({"shell_drop1.ogg", "Spent brass bouncing on hard ground", [] { return shellDrop(111, 4200); }});
    list.push_back({"shell_drop2.ogg", "Spent brass bouncing, a larger case", [] { return shellDrop(222, 3500); }});
    list.push_back({"zoom_in.ogg", "Scope zoom: soft rising whoosh and a detent click", zoomIn});
    list.push_back({"knife_swing.ogg", "Knife swung through the air", knifeSwing});
    list.push_back({"grenade_throw.ogg", "Grenade thrown: rustle and a heavy arm whoosh", grenadeThrow});
    list.push_back({"explosion.ogg", "Grenade explosion: blast, debris, long low rumble", explosion});
    list.push_back({"grenade_pin.ogg", "Grenade pin pulled: clip, scrape, ring chime", grenadePin});
}

} // namespace soundgen
