// Seamless ambience loops (city, wind, harbour) and machine loops
// (helicopter, vehicle). Beds are filtered noise run through their filters
// twice so the state wraps; every slow modulation has a whole number of cycles
// per loop; events are mixed in with wrap-around.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Mixer.h"
#include "dsp/Noise.h"
#include "dsp/OnePole.h"
#include "dsp/Oscillator.h"
#include "dsp/Random.h"
#include "dsp/Reverb.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

// A smooth wandering curve in [-1, 1] that repeats exactly every `period`
// seconds: a few sines with whole-number cycles per period and random phases.
class LoopLfo {
public:
    // Adds one sine for each whole number of cycles in the range; 1 to 5 over 20 s gives periods
    // of 20, 10, 6.7, 5 and 4 s. Gains fall as 1/c, so the slow swings dominate. lowestCycles must
    // be at least 1 because of that division, and the range must not be empty, or the sum below is
    // zero.
    LoopLfo(std::uint64_t seed, double period, int lowestCycles, int highestCycles) : period_(period) {
        Random random(seed);
        for (int c = lowestCycles; c <= highestCycles; ++c)
            parts_.push_back({static_cast<double>(c), random.uniform(), random.range(0.4, 1.0) / c});
        double sum = 0;
        for (const Part& p : parts_) sum += p.gain;
        // Dividing by the sum of the gains bounds the curve to [-1, 1] even if the sines all peak
        // together. Callers rely on that range when they derive gains and filter frequencies from
        // it.
        norm_ = 1.0 / sum;
    }
    double at(double t) const {
        double v = 0;
        for (const Part& p : parts_)
            v += p.gain * std::sin(2.0 * std::numbers::pi * (p.cycles * t / period_ + p.phase));
        return v * norm_;
    }

private:
    // The phase is a fraction of a turn, not radians; at() multiplies it by 2 pi together with the
    // cycles.
    struct Part {
        double cycles, phase, gain;
    };
    double period_;
    std::vector<Part> parts_;
    double norm_ = 1.0;
};

// Noise through a filter chain, looped so its start follows on from its end.
// `shape` gets the time and the raw noise sample and returns the output.
Buffer noiseBed(int rate, double seconds, std::uint64_t seed, NoiseColor color,
                const std::function<float(double, float)>& shape) {
    // White samples are stored; the colouring runs inside the looped filter
    // pass, since a pink or brown walk would otherwise jump at the loop point.
    Buffer b = Buffer::ofSeconds(rate, seconds);
    Noise noise(seed);
    // Drawing all the white samples first gives both filter passes the same input. white() does
    // not touch the colouring state, so the first pass still starts from rest.
    for (float& s : b.channel(0)) s = noise.white();
    std::size_t i = 0;
    const std::size_t n = b.frames();
    filterChannel(b.channel(0), [&](float x) {
        const float coloured = color == NoiseColor::Pink    ? noise.pinkFrom(x)
                               : color == NoiseColor::Brown ? noise.brownFrom(x)
                                                            : x;
        const float y = shape(static_cast<double>(i) / rate, coloured);
        // Wraps at the end of the first pass, so the second sees the same times and the same
        // modulation. The filters captured by shape are not reset and carry their state across.
        if (++i == n) i = 0;
        return y;
    }, true);
    return b;
}

// DC removal comes first because it can change the peak; normalising last makes peakDb hold for
// the finished loop.
void finishLoop(Buffer& b, double peakDb) {
    removeDc(b, 18.0, true);
    normalize(b, peakDb);
}

// Puts the events into the loop twice: once dry, and once as a reverb-only copy (wet 1, dry 0)
// scaled by wet. Events should be as long as the loop, since the reverb wraps at the end of their
// own buffer.
void addDistance(Buffer& loop, const Buffer& events, double room, float wet) {
    Buffer send = events;
    Reverb::apply(send, {.roomSize = room, .damping = 0.6, .width = 0.0, .preDelay = 0.03}, 1.0f, 0.0f, true);
    loop.mix(events, 0.0, 1.0f);
    loop.mix(send, 0.0, wet);
}

// One bird chirp group: quick falling-rising whistles.
void addBirdCall(Buffer& events, double at, std::uint64_t seed, float gain) {
    Random random(seed);
    const int rate = events.sampleRate();
    const int chirps = random.integer(2, 4);
    const double base = random.range(2800, 4200);
    for (int c = 0; c < chirps; ++c) {
        const double len = random.range(0.05, 0.11);
        Buffer chirp = Buffer::ofSeconds(rate, len);
        Oscillator osc(Wave::Sine, rate);
        for (std::size_t i = 0; i < chirp.frames(); ++i) {
            const double t = chirp.timeOf(i);
            const double u = t / len;
            // With u running from 0 to 1 the pitch starts at 1.25 times base, dips to about 1.02
            // near u = 0.77 and ends at 1.05. A base of 3000 Hz goes 3750, 3053, 3150 Hz.
            const double hz = base * (1.25 - 0.45 * u + 0.25 * u * u * u);
            chirp[i] = osc.next(hz) * bump(t, len * 0.3, len);
        }
        // The random step is multiplied by c, so the first chirp lands exactly on the given time
        // and the third 0.22 to 0.34 s after it.
        const double when = at + c * random.range(0.11, 0.17);
        events.mixWrapped(chirp, when, gain * static_cast<float>(random.range(0.6, 1.0)));
    }
}

// Builds three noise beds, balances them by peak, then adds the distant events and their reverb
// before the final levelling. Each bed needs filters of its own: they are captured by reference
// and keep state, so sharing one would leak one bed into the next.
Buffer ambientCity() {
    const int rate = kAmbienceRate;
    const double L = 20.0;
    const LoopLfo traffic(3001, L, 1, 5), hissLfo(3002, L, 2, 7), windLfo(3003, L, 1, 4);
    Biquad rumbleLp(Biquad::Type::Lowpass, 220, 0.7, rate), rumbleLp2(Biquad::Type::Lowpass, 300, 0.7, rate);
    Buffer rumble = noiseBed(rate, L, 3010, NoiseColor::Brown, [&](double t, float x) {
        return rumbleLp2.process(rumbleLp.process(x)) * static_cast<float>(0.75 + 0.25 * traffic.at(t));
    });
    // Tyres on tarmac far away: a dull wash, the highs long lost to distance.
    Biquad hissBand(Biquad::Type::Bandpass, 600, 0.7, rate), hissLp(Biquad::Type::Lowpass, 1500, 0.7, rate);
    Buffer hiss = noiseBed(rate, L, 3011, NoiseColor::Pink, [&](double t, float x) {
        return hissLp.process(hissBand.process(x)) * static_cast<float>(0.6 + 0.4 * hissLfo.at(t));
    });
    Biquad windBand(Biquad::Type::Bandpass, 500, 0.8, rate);
    std::size_t k = 0;
    Buffer wind = noiseBed(rate, L, 3012, NoiseColor::Pink, [&](double t, float x) {
        const double w = windLfo.at(t);
        // The centre follows the wandering curve between 250 and 750 Hz. Coefficients are
        // recomputed every 32 samples, which is enough for so slow a sweep and saves work.
        if (k++ % 32 == 0) windBand.set(500 + 250 * w, 0.8);
        // Squaring w makes the wind loudest at both ends of the curve: the gain is 1 at w = -1 or
        // 1, and 0.5 at w = 0.
        return windBand.process(x) * static_cast<float>(0.5 + 0.5 * w * w);
    });
    Buffer loop = Buffer::ofSeconds(rate, L);
    // Dividing by a bed's own peak makes the second factor its peak in the mix, whatever its
    // filters did to the level. finishLoop rescales the sum, so these numbers set the balance, not
    // the final loudness.
    loop.mix(rumble, 0.0, 1.0f / rumble.peak() * 0.5f);
    loop.mix(hiss, 0.0, 1.0f / hiss.peak() * 0.12f);
    loop.mix(wind, 0.0, 1.0f / wind.peak() * 0.12f);

    // Far-off events: cars passing on a road below, a horn, a few birds.
    Buffer events = Buffer::ofSeconds(rate, L);
    const double cars[] = {1.5, 8.2, 14.0};
    for (int c = 0; c < 3; ++c) {
        Buffer pass = Buffer::ofSeconds(rate, 5.0);
        addWhoosh(pass, {.length = 5.0, .peakAt = 0.5, .fromHz = 300, .peakHz = 650, .toHz = 280, .q = 0.9,
                         .gain = 0.08f, .seed = 3020 + static_cast<std::uint64_t>(c)});
        events.mixWrapped(pass, cars[c]);
    }
    // Two square tones mixed in at the same moment sound as one two-note horn.
    for (double hz : {415.0, 523.0}) {
        Buffer horn = Buffer::ofSeconds(rate, 0.4);
        addToneHit(horn, {.attack = 0.02, .decay = 1.0, .length = 0.4, .hz = hz, .lowpassHz = 900,
                          .wave = Wave::Square, .gain = 0.012f});
        events.mixWrapped(horn, 11.3);
    }
    const double birds[] = {3.1, 6.4, 10.2, 16.8, 18.9};
    for (int c = 0; c < 5; ++c) addBirdCall(events, birds[c], 3040 + static_cast<std::uint64_t>(c), 0.035f);
    addDistance(loop, events, 0.85, 0.8f);
    finishLoop(loop, -4.0);
    return loop;
}

Buffer ambientWind() {
    const int rate = kAmbienceRate;
    const double L = 20.0;
    const LoopLfo gust(3101, L, 1, 6), tone(3102, L, 2, 5), whistleLfo(3103, L, 3, 8);
    // Maps the curve to a strength from 0.25 to 1. The square keeps the middle low, so strong
    // gusts stand out: a curve value of 0 gives 0.44, not 0.63. The air, whistle and rumble all
    // use it and so swell together.
    auto gustAt = [&](double t) {
        const double g = 0.5 + 0.5 * gust.at(t);
        return 0.25 + 0.75 * g * g;
    };
    Biquad band(Biquad::Type::Bandpass, 400, 0.6, rate), lp(Biquad::Type::Lowpass, 1800, 0.7, rate);
    std::size_t k = 0;
    Buffer air = noiseBed(rate, L, 3110, NoiseColor::Pink, [&](double t, float x) {
        // The band rises with the gust, from 325 Hz at the weakest to 900 Hz at the strongest,
        // counting the 100 Hz wander either way.
        if (k++ % 32 == 0) band.set(300 + 500 * gustAt(t) + 100 * tone.at(t), 0.6);
        return lp.process(band.process(x)) * static_cast<float>(gustAt(t));
    });
    // Two narrow bands in series turn white noise into a near-tone: a Q of 30 at 1200 Hz is about
    // 40 Hz wide. Both must be retuned together, or their passbands part and the whistle fades.
    Biquad whistle(Biquad::Type::Bandpass, 1200, 30, rate), whistle2(Biquad::Type::Bandpass, 1200, 30, rate);
    std::size_t j = 0;
    Buffer sing = noiseBed(rate, L, 3111, NoiseColor::White, [&](double t, float x) {
        const double g = gustAt(t);
        if (j++ % 32 == 0) {
            const double hz = 1000 + 500 * g + 60 * whistleLfo.at(t);
            whistle.set(hz, 30);
            whistle2.set(hz, 30);
        }
        // The cube confines the whistle to strong gusts: strength 1 gives 1, 0.44 gives about 0.08
        // and 0.25 gives about 0.016.
        return whistle2.process(whistle.process(x)) * static_cast<float>(g * g * g);
    });
    Biquad low(Biquad::Type::Lowpass, 120, 0.7, rate);
    Buffer rumble = noiseBed(rate, L, 3112, NoiseColor::Brown, [&](double t, float x) {
        return low.process(x) * static_cast<float>(0.6 + 0.4 * gustAt(t));
    });
    Buffer loop = Buffer::ofSeconds(rate, L);
    loop.mix(air, 0.0, 1.0f / air.peak() * 0.6f);
    loop.mix(sing, 0.0, 1.0f / sing.peak() * 0.07f);
    loop.mix(rumble, 0.0, 1.0f / rumble.peak() * 0.3f);

    // A halyard slapping a flagpole now and then, carried on the wind.
    Buffer events = Buffer::ofSeconds(rate, L);
    // One generator feeds the pitch, gain and seed of each clink in turn, so adding or removing a
    // clink changes those that follow it.
    Random random(3120);
    const double clinks[] = {2.3, 2.7, 7.9, 12.4, 12.9, 13.2, 17.5};
    for (double at : clinks) {
        Buffer c = Buffer::ofSeconds(rate, 0.5);
        addMetalHit(c, {.hz = random.range(1700, 2100), .decay = 0.08, .brightness = 0.5, .tick = 0.4,
                        .gain = static_cast<float>(random.range(0.02, 0.035)), .seed = random.nextBits()});
        events.mixWrapped(c, at);
    }
    addDistance(loop, events, 0.8, 0.6f);
    finishLoop(loop, -4.0);
    return loop;
}

void addGull(Buffer& events, double at, std::uint64_t seed, float gain) {
    // "Kyow" calls: a nasal harmonic tone that jumps up and sags down.
    Random random(seed);
    const int rate = events.sampleRate();
    const int calls = random.integer(2, 4);
    for (int c = 0; c < calls; ++c) {
        const double len = random.range(0.22, 0.35);
        Buffer call = Buffer::ofSeconds(rate, len);
        Oscillator osc(Wave::Saw, rate);
        // Fresh filters for each call, so no ringing carries over from the one before. The two
        // bands act as fixed resonances while the saw's pitch moves beneath them.
        Biquad f1(Biquad::Type::Bandpass, 2100, 4, rate), f2(Biquad::Type::Bandpass, 3300, 5, rate);
        const double base = random.range(1100, 1400);
        for (std::size_t i = 0; i < call.frames(); ++i) {
            const double t = call.timeOf(i);
            const double u = t / len;
            // The sine term peaks at u = 0.31 and is back to zero by u = 0.625, after which the
            // linear sag remains. A base of 1200 Hz climbs to about 1684, falls to about 1088 and
            // ends at 1020.
            const double hz = base * (1.0 + 0.45 * std::sin(std::numbers::pi * std::min(1.0, u * 1.6)) - 0.15 * u);
            // Swings the level between 0.7 and 1.3 at 38 Hz, heard as a rasp rather than as
            // separate pulses.
            const double rough = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * 38.0 * t);
            const float x = osc.next(hz);
            call[i] = (f1.process(x) + 0.6f * f2.process(x)) * bump(t, len * 0.2, len) * static_cast<float>(rough);
        }
        const double when = at + c * random.range(0.35, 0.5);
        events.mixWrapped(call, when, gain * static_cast<float>(random.range(0.7, 1.0)));
    }
}

Buffer ambientHarbour() {
    const int rate = kAmbienceRate;
    const double L = 20.0;
    const LoopLfo swell(3201, L, 2, 6);
    Biquad lp(Biquad::Type::Lowpass, 500, 0.7, rate);
    Buffer wash = noiseBed(rate, L, 3210, NoiseColor::Pink, [&](double t, float x) {
        return lp.process(x) * static_cast<float>(0.6 + 0.4 * swell.at(t));
    });
    Buffer loop = Buffer::ofSeconds(rate, L);
    loop.mix(wash, 0.0, 1.0f / wash.peak() * 0.3f);

    // Water slapping against the quay and the hulls, irregular but steady.
    Buffer water = Buffer::ofSeconds(rate, L);
    Random random(3220);
    // Steps of 0.9 to 2.1 s give between 10 and 22 laps, the exact number fixed by the seed. A lap
    // lasts 1.4 s and may start as late as 19.7 s, so the wrapped mix is needed to carry its tail
    // into the start.
    for (double t = 0.2; t < L - 0.3; t += random.range(0.9, 2.1)) {
        Buffer lap = Buffer::ofSeconds(rate, 1.4);
        addNoiseHit(lap, {.attack = random.range(0.12, 0.25), .decay = random.range(0.15, 0.3), .length = 1.4,
                          .lowpassHz = 1200, .bandHz = random.range(300, 600), .bandQ = 0.9, .gain = 0.6f,
                          .color = NoiseColor::Pink, .seed = random.nextBits()});
        addNoiseHit(lap, {.start = 0.15, .attack = 0.06, .decay = 0.08, .length = 0.6, .lowpassHz = 3000,
                          .bandHz = random.range(1200, 2000), .bandQ = 1.2, .gain = 0.08f, .seed = random.nextBits()});
        for (int b = 0; b < 3; ++b) {
            const double hz = random.range(450, 900);
            // Short blips gliding up by half, for example from 600 to 900 Hz, scattered over the
            // lap like bubbles.
            addToneHit(lap, {.start = random.range(0.1, 0.5), .attack = 0.002, .decay = 0.02, .length = 0.08, .hz = hz,
                             .endHz = hz * 1.5, .glide = 0.02, .gain = static_cast<float>(random.range(0.03, 0.07))});
        }
        water.mixWrapped(lap, t, static_cast<float>(random.range(0.5, 1.0)));
    }
    // The laps overlap, so the level is set from the peak of their sum. The floor avoids a
    // division by zero if the buffer were silent.
    loop.mix(water, 0.0, 1.0f / std::max(1e-6f, water.peak()) * 0.55f);

    Buffer events = Buffer::ofSeconds(rate, L);
    const double gulls[] = {2.5, 9.0, 15.2};
    for (int g = 0; g < 3; ++g) addGull(events, gulls[g], 3230 + static_cast<std::uint64_t>(g), 0.05f);
    // A ship's horn far across the water, and a mooring line creaking.
    Buffer horn = Buffer::ofSeconds(rate, 3.0);
    addToneHit(horn, {.attack = 0.3, .decay = 1.5, .length = 3.0, .hz = 98, .lowpassHz = 400, .wave = Wave::Saw,
                      .gain = 0.05f});
    // Half a hertz above twice 98 Hz, so it beats slowly, once in 2 s, against the second harmonic
    // of the first saw.
    addToneHit(horn, {.attack = 0.3, .decay = 1.5, .length = 3.0, .hz = 196.5, .lowpassHz = 400, .wave = Wave::Saw,
                      .gain = 0.02f});
    events.mixWrapped(horn, 11.0);
    for (double at : {5.5, 17.8}) {
        Buffer creak = Buffer::ofSeconds(rate, 0.7);
        // The seed comes from the start time, 550 and 1780, which makes the two creaks differ.
        addGrains(creak, {.span = 0.6, .count = 40, .thinning = 2.0, .grainDecay = 0.004, .bandHz = 700,
                          .bandSpread = 0.1, .q = 6.0, .gain = 0.05f, .seed = static_cast<std::uint64_t>(at * 100)});
        events.mixWrapped(creak, at);
    }
    addDistance(loop, events, 0.85, 0.9f);
    finishLoop(loop, -4.0);
    return loop;
}

Buffer helicopterLoop() {
    const int rate = kSampleRate;
    const double L = 4.0;
    // Must stay a multiple of 4 so that the blade pattern below also joins: 68 slaps are 17 full
    // turns of four blades.
    const int slaps = 68;  // 17 blade passes a second: four blades at 4.25 turns a second
    Buffer loop = Buffer::ofSeconds(rate, L);
    Random random(3301);
    static constexpr float kBlades[4] = {1.0f, 0.86f, 0.95f, 0.8f};
    for (int s = 0; s < slaps; ++s) {
        Buffer slap = Buffer::ofSeconds(rate, 0.08);
        addNoiseHit(slap, {.attack = 0.003, .decay = 0.014, .length = 0.08, .lowpassHz = 1600, .bandHz = 420,
                           .bandQ = 0.7, .gain = 1.0f, .color = NoiseColor::Pink, .seed = random.nextBits()});
        addToneHit(slap, {.attack = 0.003, .decay = 0.015, .length = 0.06, .hz = 85, .endHz = 60, .glide = 0.01,
                          .gain = 0.5f});
        // Slaps start about 59 ms apart but last 80 ms, so neighbours overlap. The last begins at
        // 3.94 s and runs past the end, hence the wrapped mix.
        loop.mixWrapped(slap, s * L / slaps, kBlades[s % 4] * static_cast<float>(random.range(0.92, 1.0)));
    }
    // Turbine whine and tail rotor buzz: whole cycles per loop so they join.
    Oscillator turbine(Wave::Sine, rate), turbine2(Wave::Sine, rate), tail(Wave::Saw, rate);
    Biquad tailBand(Biquad::Type::Bandpass, 380, 1.5, rate);
    std::vector<float> buzz(loop.frames());
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        const double t = loop.timeOf(i);
        const float tailGate = static_cast<float>(0.7 + 0.3 * std::sin(2.0 * std::numbers::pi * 17.0 * t));
        // Over 4 s these make 6600, 13200 and 352 cycles, and the gate above makes 68. A changed
        // frequency has to stay a multiple of 0.25 Hz, or the loop clicks where it joins.
        buzz[i] = turbine.next(1650.0) * 0.03f + turbine2.next(3300.0) * 0.012f + tail.next(88.0) * tailGate * 0.35f;
    }
    // The tones are already rendered and periodic, so just the filter needs the second pass to
    // settle.
    filterChannel(buzz, [&](float x) { return x * 0.3f + tailBand.process(x) * 0.7f; }, true);
    for (std::size_t i = 0; i < loop.frames(); ++i) loop[i] += buzz[i];
    Biquad lp(Biquad::Type::Lowpass, 350, 0.7, rate);
    Buffer wash = noiseBed(rate, L, 3302, NoiseColor::Brown, [&](double t, float x) { return lp.process(x); });
    loop.mix(wash, 0.0, 0.25f / wash.peak());
    finishLoop(loop, -2.0);
    return loop;
}

Buffer vehicleEngineLoop() {
    const int rate = kSampleRate;
    const double L = 3.0;
    // In a four-stroke engine each cylinder fires every second turn, so four cylinders fire twice
    // per turn: 25 turns a second for 3 s makes 150.
    const int firings = 150;  // four cylinders at 1500 rpm: 50 firings a second
    Buffer pulses = Buffer::ofSeconds(rate, L);
    Random random(3401);
    static constexpr float kCylinders[4] = {1.0f, 0.9f, 0.96f, 0.86f};
    // Each firing a smooth 4 ms pressure bump: impulses would ring as clicks.
    Buffer bump4 = Buffer::ofSeconds(rate, 0.004);
    for (std::size_t i = 0; i < bump4.frames(); ++i) bump4[i] = bump(bump4.timeOf(i), 0.0015, 0.004);
    // Firings are 20 ms apart and a bump lasts 4 ms, so they do not overlap, and each keeps its
    // cylinder's own strength with up to 15 percent random loss.
    for (int f = 0; f < firings; ++f)
        pulses.mixWrapped(bump4, f * L / firings, kCylinders[f % 4] * static_cast<float>(random.range(0.85, 1.0)));
    // The pulses ring the exhaust: a couple of resonances and a body.
    Biquad pipe(Biquad::Type::Bandpass, 140, 3.0, rate), pipe2(Biquad::Type::Bandpass, 310, 4.0, rate);
    Biquad body(Biquad::Type::Lowpass, 90, 0.9, rate), muffler(Biquad::Type::Lowpass, 900, 0.7, rate);
    Buffer exhaust = pulses;
    // The resonances, the body and a little of the raw pulse are summed in parallel, then the
    // muffler lowpass acts on the sum.
    filterChannel(exhaust.channel(0), [&](float x) {
        return muffler.process(pipe.process(x) * 3.0f + pipe2.process(x) * 1.5f + body.process(x) * 2.0f + x * 0.3f);
    }, true);
    // Combustion noise gated by the firing rhythm, and a little intake hiss.
    Oscillator gate(Wave::Sine, rate);
    Biquad noiseLp(Biquad::Type::Lowpass, 1100, 0.7, rate);
    Buffer rasp = noiseBed(rate, L, 3402, NoiseColor::White, [&](double t, float x) {
        // The gate advances once per sample through both passes instead of following t. That works
        // because 50 Hz over 3 s is 150 whole cycles, so the second pass begins at the same phase.
        // g runs from 0 to 1, and squaring it narrows each burst.
        const float g = 0.5f + 0.5f * gate.next(50.0);
        return noiseLp.process(x) * g * g;
    });
    Biquad hissBand(Biquad::Type::Bandpass, 2500, 1.0, rate);
    Buffer hiss = noiseBed(rate, L, 3403, NoiseColor::White, [&](double t, float x) { return hissBand.process(x); });
    Buffer loop = Buffer::ofSeconds(rate, L);
    // Peaks of 1, 0.25 and 0.03 keep the exhaust in front, with the rasp and the hiss as texture.
    loop.mix(exhaust, 0.0, 1.0f / exhaust.peak());
    loop.mix(rasp, 0.0, 0.25f / rasp.peak());
    loop.mix(hiss, 0.0, 0.03f / hiss.peak());
    finishLoop(loop, -2.0);
    return loop;
}

} // namespace

// Registers the recipes without rendering them; the functions run later through the list. The
// position of an entry matters, because the tool derives the dither seed from it. The final true
// marks the entry as a loop in the README table and does not itself make the sound seamless: the
// recipe has to do that.
void addAmbience(SoundList& list) {
    list.push_back({"ambient_city.ogg",
                    "City outskirts: distant traffic rumble, passing cars, wind, a horn, faint birds",
                    ambientCity, true});
    list.push_back({"ambient_wind.ogg", "Open compound: gusting wind, wire whistle, halyard clinking on a pole",
                    ambientWind, true});
    list.push_back({"ambient_harbour.ogg",
                    "Harbour: water lapping on the quay, faint gulls, far ship horn, creaking line",
                    ambientHarbour, true});
    list.push_back({"helicopter_loop.ogg", "Helicopter overhead: four-blade rotor chop, turbine whine, tail buzz",
                    helicopterLoop, true});
    list.push_back({"vehicle_engine_loop.ogg", "Vehicle engine: four-cylinder at a steady 1500 rpm", vehicleEngineLoop,
                    true});
}

} // namespace soundgen
