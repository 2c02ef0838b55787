/*
 * Supplies the building blocks that the sounds are layered from: noise bursts, tones, struck
 * metal, whooshes, grains, scrapes and bells. Each basic layer is rendered in a scratch buffer
 * with its own time zero, shaped by filters and an envelope, then mixed into the caller's buffer
 * at its start time, so layers can overlap in any order. Metal hits, grains and bells reuse the
 * noise and tone layers. All randomness comes from the seed in each description. finish comes
 * last, once every layer is in.
 */
#include "sounds/Layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Mixer.h"
#include "dsp/Noise.h"
#include "dsp/OnePole.h"
#include "dsp/Random.h"

namespace soundgen {

namespace {

// Events are rendered for a fixed length; fading the last few milliseconds
// keeps a still-ringing tail from ending in a click.
float endFade(double t, double length) {
    // Events shorter than 0.03 s fade over a fifth of their length instead of 6 ms: a 0.01 s tick
    // fades over 2 ms and keeps its attack.
    const double fade = std::min(0.006, length * 0.2);
    return 1.0f - smoothStep(t, length - fade, length);
}

float noiseSample(Noise& n, NoiseColor color) {
    switch (color) {
        case NoiseColor::Pink: return n.pink();
        case NoiseColor::Brown: return n.brown();
        case NoiseColor::White: break;
    }
    return n.white();
}

} // namespace

// A filter exists only if its frequency is above zero, so a field left at zero switches that stage
// off. The order is band, highpass, lowpass, then envelope and gain.
void addNoiseHit(Buffer& into, const NoiseHit& h) {
    const int rate = into.sampleRate();
    Buffer part = Buffer::ofSeconds(rate, h.length);
    Noise noise(h.seed);
    std::optional<Biquad> hp, lp, band;
    if (h.highpassHz > 0) hp.emplace(Biquad::Type::Highpass, h.highpassHz, 0.707, rate);
    if (h.lowpassHz > 0) lp.emplace(Biquad::Type::Lowpass, h.lowpassHz, 0.707, rate);
    if (h.bandHz > 0) band.emplace(Biquad::Type::Bandpass, h.bandHz, h.bandQ, rate);
    // A bandpass of 0 dB peak gain loses energy as it narrows; give some back.
    const float bandGain = h.bandHz > 0 ? static_cast<float>(std::sqrt(h.bandQ)) : 1.0f;
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const double t = part.timeOf(i);
        float x = noiseSample(noise, h.color);
        if (band) {
            // The band glides by equal ratios, so a sweep from 1000 to 4000 Hz passes 2000
            // halfway. An end frequency of zero leaves it fixed.
            if (h.bandEndHz > 0 && i % 16 == 0)
                band->set(h.bandHz * std::pow(h.bandEndHz / h.bandHz, t / h.length), h.bandQ);
            x = band->process(x) * bandGain;
        }
        if (hp) x = hp->process(x);
        if (lp) x = lp->process(x);
        part[i] = x * attackDecay(t, h.attack, h.decay) * endFade(t, h.length) * h.gain;
    }
    into.mix(part, h.start);
}

void addToneHit(Buffer& into, const ToneHit& h) {
    const int rate = into.sampleRate();
    Buffer part = Buffer::ofSeconds(rate, h.length);
    Oscillator osc(h.wave, rate);
    std::optional<Biquad> lp;
    if (h.lowpassHz > 0) lp.emplace(Biquad::Type::Lowpass, h.lowpassHz, 0.707, rate);
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const double t = part.timeOf(i);
        double hz = h.hz;
        // The gap to endHz shrinks to 37 percent in each glide period: from 240 to 185 Hz with a
        // glide of 0.015 s, the pitch is about 205 after 15 ms. glide must not be zero when endHz
        // is set.
        if (h.endHz > 0) hz = h.endHz + (h.hz - h.endHz) * std::exp(-t / h.glide);
        if (h.vibratoHz > 0) hz *= 1.0 + h.vibratoDepth * std::sin(2.0 * std::numbers::pi * h.vibratoHz * t);
        float x = osc.next(hz);
        if (lp) x = lp->process(x);
        part[i] = x * attackDecay(t, h.attack, h.decay) * endFade(t, h.length) * h.gain;
    }
    into.mix(part, h.start);
}

void addMetalHit(Buffer& into, const MetalHit& h) {
    const int rate = into.sampleRate();
    // Plate-like and free-free bar/tube mode ratios; each partial jittered a
    // little by the seed so two hits of one object never sound identical.
    static constexpr double kPlate[] = {1.0, 1.59, 2.14, 2.65, 3.51, 4.23};
    static constexpr double kTube[] = {1.0, 2.76, 5.40, 8.93};
    const double* ratios = h.tube ? kTube : kPlate;
    const int count = h.tube ? 4 : 6;
    Random random(h.seed);
    // Six decay times bring an exponential down to about 0.25 percent, so little is left for the
    // end fade to cut. A decay of 0.02 s gives 0.13 s.
    const double length = h.decay * 6.0 + 0.01;
    Buffer part = Buffer::ofSeconds(rate, length);
    for (int p = 0; p < count; ++p) {
        const double hz = h.hz * ratios[p] * (1.0 + 0.02 * random.bipolar());
        // Partials near half the sample rate would alias. Stopping outright works because the
        // ratios ascend by far more than the 2 percent jitter, so every later partial would be too
        // high as well.
        if (hz > rate * 0.45) break;
        // Higher partials die sooner, as in real metal: the one at ratio 5.40 gets about 0.36 of
        // the base decay.
        const double decay = h.decay / std::pow(ratios[p], 0.6);
        // Brightness scales every partial but the first. At 0.6, the second starts from about 0.43
        // before its random factor.
        const double g = (p == 0 ? 1.0 : h.brightness / (1.0 + 0.4 * p)) * random.range(0.6, 1.0);
        const double phase = random.uniform();
        for (std::size_t i = 0; i < part.frames(); ++i) {
            const double t = part.timeOf(i);
            part[i] += static_cast<float>(g * std::sin(2.0 * std::numbers::pi * (hz * t + phase)) *
                                          attackDecay(t, 0.0003, decay) * endFade(t, length));
        }
    }
    // Halves the summed partials before the tick goes in, so the tick keeps its own level. As the
    // tick is added to part, it still moves with start and scales with gain.
    part.scale(0.5f);
    addNoiseHit(part, {.attack = 0.0002, .decay = 0.0015, .length = 0.01, .highpassHz = h.hz * 0.8,
                       .gain = static_cast<float>(h.tick), .seed = h.seed + 7});
    into.mix(part, h.start, h.gain);
}

void addWhoosh(Buffer& into, const Whoosh& w) {
    const int rate = into.sampleRate();
    Buffer part = Buffer::ofSeconds(rate, w.length);
    Noise noise(w.seed);
    Biquad band(Biquad::Type::Bandpass, w.fromHz, w.q, rate);
    Biquad band2(Biquad::Type::Bandpass, w.fromHz, w.q, rate);
    // peakAt is a fraction of the length: 0.4 of a 0.5 s whoosh peaks at 0.2 s.
    const double peak = w.length * w.peakAt;
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const double t = part.timeOf(i);
        if (i % 16 == 0) {
            // Both branches give peakHz at the peak, so the sweep turns without a jump. The three
            // frequencies must be above zero, as they form ratios.
            const double hz = t < peak ? w.fromHz * std::pow(w.peakHz / w.fromHz, t / peak)
                                       : w.peakHz * std::pow(w.toHz / w.peakHz, (t - peak) / (w.length - peak));
            band.set(hz, w.q);
            band2.set(hz, w.q);
        }
        const float x = band2.process(band.process(noise.pink()));
        part[i] = x * bump(t, peak, w.length) * w.gain * 4.0f;
    }
    into.mix(part, w.start);
}

void addGrains(Buffer& into, const Grains& g) {
    Random random(g.seed);
    // Start times invert an exponential distribution cut off at span, so no grain starts later
    // than that. With span 1 and thinning 0.5, a draw of 0.5 gives about 0.28 s. Raising count
    // leaves the earlier grains unchanged, since each takes its draws in turn.
    for (int k = 0; k < g.count; ++k) {
        // Exponentially distributed start times: dense at first, then sparse.
        double t = -g.thinning * std::log(1.0 - random.uniform() * (1.0 - std::exp(-g.span / g.thinning)));
        const double hz = g.bandHz * (1.0 + g.bandSpread * random.bipolar());
        const float level = static_cast<float>(g.gain * random.range(0.3, 1.0) * std::exp(-t / (g.thinning * 2.0)));
        // Eight times the base decay still leaves the longest grain, at 1.4 times, more than five
        // of its own decay times to die away.
        addNoiseHit(into, {.start = g.start + t, .attack = 0.0002, .decay = g.grainDecay * random.range(0.6, 1.4),
                           .length = g.grainDecay * 8.0, .bandHz = hz, .bandQ = g.q, .gain = level,
                           .seed = random.nextBits()});
    }
}

void addScrape(Buffer& into, const Scrape& s) {
    const int rate = into.sampleRate();
    Buffer part = Buffer::ofSeconds(rate, s.length);
    Noise noise(s.seed);
    Random random(s.seed + 1);
    // Two bands in series: one alone leaves skirts that hiss up to the top.
    Biquad band(Biquad::Type::Bandpass, s.fromHz, s.q, rate);
    Biquad band2(Biquad::Type::Bandpass, s.fromHz, s.q, rate);
    Biquad body(Biquad::Type::Bandpass, s.fromHz * 0.5, 1.0, rate);
    // Rounds off the steps in stutter, which would otherwise click at every change.
    OnePole smooth(OnePole::Type::Lowpass, 120.0, rate);
    float stutter = 1.0f;
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const double t = part.timeOf(i);
        if (i % 16 == 0) {
            const double hz = s.fromHz * std::pow(s.toHz / s.fromHz, t / s.length);
            band.set(hz, s.q);
            band2.set(hz, s.q);
            body.set(hz * 0.5, 1.0);
        }
        // Picks a new level every 64 samples between 1 - roughness and 1, which makes the drag
        // catch and slip; a roughness of 0 keeps it even.
        if (i % 64 == 0) stutter = static_cast<float>(1.0 - s.roughness * random.uniform());
        const float x = noise.white();
        const float shaped = band2.process(band.process(x)) * 2.0f + body.process(x) * 0.3f;
        part[i] = shaped * smooth.process(stutter) * bump(t, s.length * 0.3, s.length) * s.gain * 2.0f;
    }
    into.mix(part, s.start);
}

// Stacks three sines at the first three tube ratios, the upper ones weaker and shorter, so the
// strike is bright and the tail pure. An overtone beyond the limit is left out: in a 48000 Hz
// buffer the limit is 21600, so a 4500 Hz bell keeps 12420 and drops 24300.
void addBell(Buffer& into, double start, double hz, double decay, float gain) {
    const double nyquist = into.sampleRate() * 0.45;
    addToneHit(into, {.start = start, .attack = 0.001, .decay = decay, .length = decay * 5.0, .hz = hz, .gain = gain});
    if (hz * 2.76 < nyquist)
        addToneHit(into, {.start = start, .attack = 0.0008, .decay = decay * 0.35, .length = decay * 2.0,
                          .hz = hz * 2.76, .gain = gain * 0.3f});
    if (hz * 5.4 < nyquist)
        addToneHit(into, {.start = start, .attack = 0.0005, .decay = decay * 0.15, .length = decay,
                          .hz = hz * 5.4, .gain = gain * 0.12f});
}

// The order matters. Removing the offset after the fades would lift the faded ends off zero, and
// normalizing must come last because both earlier steps can change the peak.
void finish(Buffer& b, double peakDb, double fadeOutSeconds) {
    removeDc(b);
    fadeEdges(b, 0.0005, fadeOutSeconds);
    normalize(b, peakDb);
}

} // namespace soundgen
