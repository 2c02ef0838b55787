// Shots: the six rifles (plain, suppressed, compensated), the pistol and the
// enemies' shots heard from afar. One recipe renders them all; each rifle is a
// set of numbers, and the muzzle devices and distance change those numbers.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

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

// Renders gunshots from a ShotRecipe, a plain set of numbers. rifle, pistol and enemyShot fill in
// recipes, and suppressed and compensated return altered copies, so a variant stays tied to its
// rifle. renderShot layers the report, saturates it, then adds clicks, a rolling tail, echoes and
// reverb before any distance filtering and the final level. That order matters, because later
// stages feed on earlier ones. addFirearmSounds registers callables that hold or build their
// recipes, and rendering waits until one is called.
struct ShotRecipe {
    double crackGain = 1.0;      // muzzle blast, bright part
    double crackHz = 3500.0;
    double crackDecay = 0.008;
    // Zero skips the pulse, as zero also does for the pop, port, click and ring layers.
    double nWave = 0.6;          // the bullet's supersonic pressure pulse
    double blastGain = 1.0;      // muzzle blast, body
    double blastLowpass = 2000.0;
    double blastDecay = 0.06;
    double boomGain = 0.9;       // pitched chest thump
    double boomHz = 140.0;
    double boomEndHz = 70.0;
    double boomDecay = 0.08;
    double popGain = 0.0;        // a suppressor's gas "pfft"
    double popHz = 500.0;
    double popDecay = 0.03;
    double portGain = 0.0;       // a compensator's side-port blasts
    double clickGain = 0.0;      // trigger and firing pin, heard once the blast is tamed
    double ringGain = 0.0;       // barrel and receiver ring
    double ringHz = 1100.0;
    // Applied after the front is scaled to a peak of 1, so it means the same amount of saturation
    // however loud the layers add up.
    double drive = 2.0;
    double tailGain = 0.3;       // rolling outdoor echo
    // Sets three things: the buffer length, the tail's decay and the closing fade. At 1.2 they are
    // 1.74 s, a decay setting of 0.24 and a fade of 0.48 s.
    double tailSeconds = 1.2;
    double tailLowpass = 1400.0;
    double echoGain = 0.3;       // discrete slap-backs off far walls
    double echoDelay = 0.3;
    double reverbWet = 0.2;
    // Zero leaves the filter out.
    double distanceLowpass = 0.0;  // air and ground take the highs from far shots
    double peakDb = -1.3;
    // Layers use offsets from this up to 21, so recipes need seeds further apart than that to
    // avoid sharing noise.
    std::uint64_t seed = 1;
};

// Slowly wandering gain, so the echo tail rolls like thunder instead of hissing.
class RollingGain {
public:
    RollingGain(std::uint64_t seed, double stepSeconds) : random_(seed), step_(stepSeconds) {
        a_ = static_cast<float>(random_.uniform());
        b_ = static_cast<float>(random_.uniform());
    }
    // Call with times that never go back, since next_ only moves forward. The loop, rather than a
    // single test, catches up when a call skips over several steps.
    float at(double t) {
        while (t >= next_) {
            next_ += step_;
            a_ = b_;
            b_ = static_cast<float>(random_.uniform());
        }
        // f runs from 0 to 1 across the current step. With a step of 0.09 and t = 0.135, next_ is
        // 0.18 and f is 0.5, halfway between a_ and b_.
        const double f = 1.0 - (next_ - t) / step_;
        // The cosine is flat at both ends, so the gain passes from one random target to the next
        // without a corner.
        const double s = 0.5 - 0.5 * std::cos(std::numbers::pi * f);
        return static_cast<float>(a_ + (b_ - a_) * s);
    }

private:
    Random random_;
    double step_;
    // Starting at zero makes the first call at time 0 take a step at once, so interpolation begins
    // at f = 0.
    double next_ = 0.0;
    float a_ = 0, b_ = 0;
};

Buffer renderShot(const ShotRecipe& r) {
    const int rate = kSampleRate;
    const double length = 0.3 + r.tailSeconds * 1.2;
    Buffer dry = Buffer::ofSeconds(rate, length);

    // The report itself, first 0.3 s.
    addNoiseHit(dry, {.attack = 0.0003, .decay = r.crackDecay, .length = 0.12, .highpassHz = 900,
                      .bandHz = r.crackHz, .bandQ = 0.6, .gain = static_cast<float>(r.crackGain * 1.6),
                      .seed = r.seed});
    addNoiseHit(dry, {.attack = 0.0008, .decay = r.blastDecay, .length = 0.45, .lowpassHz = r.blastLowpass,
                      .gain = static_cast<float>(r.blastGain * 2.2), .color = NoiseColor::Pink, .seed = r.seed + 1});
    addToneHit(dry, {.attack = 0.0015, .decay = r.boomDecay, .length = 0.6, .hz = r.boomHz, .endHz = r.boomEndHz,
                     .glide = 0.035, .gain = static_cast<float>(r.boomGain)});
    if (r.nWave > 0) {
        // N-shaped pulse ~0.35 ms long: the sharp snap at the very front.
        const std::size_t n = dry.frameAt(0.00035);
        // Runs in a straight line from +nWave to -nWave; with 16 samples, i = 0 gives the first
        // and i = 15 the second. n must be at least 2 because of the division by n - 1.
        for (std::size_t i = 0; i < n; ++i)
            dry[i + 2] += static_cast<float>(r.nWave * (1.0 - 2.0 * static_cast<double>(i) / (n - 1)));
    }
    if (r.popGain > 0)
        addNoiseHit(dry, {.start = 0.002, .attack = 0.002, .decay = r.popDecay, .length = 0.25, .lowpassHz = 2500,
                          .bandHz = r.popHz, .bandQ = 0.9, .gain = static_cast<float>(r.popGain),
                          .color = NoiseColor::Pink, .seed = r.seed + 2});
    // Three blasts in quick succession, at 0.6, 1.3 and 2.0 ms. Each is lower, longer and weaker
    // than the one before: 5200, 4500, then 3800 Hz.
    if (r.portGain > 0)
        for (int k = 0; k < 3; ++k)
            addNoiseHit(dry, {.start = 0.0006 + 0.0007 * k, .attack = 0.0002, .decay = 0.004 + 0.002 * k,
                              .length = 0.06, .highpassHz = 1800, .bandHz = 5200.0 - 700.0 * k, .bandQ = 0.8,
                              .gain = static_cast<float>(r.portGain * (1.0 - 0.2 * k)), .seed = r.seed + 10 + k});
    if (r.ringGain > 0)
        addMetalHit(dry, {.start = 0.001, .hz = r.ringHz, .decay = 0.09, .brightness = 0.5, .tick = 0.0,
                          .gain = static_cast<float>(r.ringGain), .seed = r.seed + 3});

    // Saturate the front: real reports clip the ear, and it adds density.
    {
        // At least one layer must have sounded, since a zero peak cannot be divided by.
        const float p = dry.peak();
        dry.scale(1.0f / p);
        softClip(dry, static_cast<float>(r.drive));
    }
    // Added after the saturation so the small mechanical sounds are not squashed into the blast.
    // clickGain is therefore measured against a front that was scaled to 1.
    if (r.clickGain > 0) {
        addMetalHit(dry, {.start = 0.0, .hz = 2300, .decay = 0.012, .brightness = 0.8, .tick = 1.0,
                          .gain = static_cast<float>(r.clickGain), .seed = r.seed + 4});
        // The second click follows 45 ms later, lower and at 0.6 of the level.
        addMetalHit(dry, {.start = 0.045, .hz = 1700, .decay = 0.02, .brightness = 0.6, .tick = 0.6,
                          .gain = static_cast<float>(r.clickGain * 0.6), .seed = r.seed + 5});
    }

    // dry is kept unchanged from here on, because the echoes below must repeat the report without
    // the tail.
    Buffer out = dry;

    // Rolling tail: low noise rising just after the report, wandering, dying out.
    {
        Buffer tail = Buffer::ofSeconds(rate, length);
        Noise noise(r.seed + 20);
        Biquad lp(Biquad::Type::Lowpass, r.tailLowpass, 0.6, rate);
        Biquad lp2(Biquad::Type::Lowpass, r.tailLowpass * 1.5, 0.6, rate);
        Biquad hp(Biquad::Type::Highpass, 70, 0.7, rate);
        RollingGain roll(r.seed + 21, 0.09);
        for (std::size_t i = 0; i < tail.frames(); ++i) {
            const double t = tail.timeOf(i);
            // The rise ends at 0.07 s, which is also where the decay starts counting, so the two
            // meet at full level.
            const float env = smoothStep(t, 0.005, 0.07) * expDecay(t - 0.07, r.tailSeconds / 5.0);
            const float x = hp.process(lp2.process(lp.process(noise.pink())));
            // The floor of 0.35 keeps the tail audible when the wandering gain is near zero.
            tail[i] = x * env * (0.35f + 0.65f * roll.at(t));
        }
        out.mix(tail, 0.0, static_cast<float>(r.tailGain * 4.0));
    }

    // Slap-backs off two far walls (a tree line, buildings): the dry report
    // comes back again and again, duller each time.
    {
        Biquad lp(Biquad::Type::Lowpass, 1100, 0.7, rate);
        Biquad lp2(Biquad::Type::Lowpass, 1600, 0.7, rate);
        Echo nearWall(r.echoDelay, 0.35, 1500, rate);
        // For a 0.3 s echoDelay the far wall answers at 0.62 s. The extra 0.05 s keeps it off the
        // near wall's second repeat at 0.6 s.
        Echo farWall(r.echoDelay * 1.9 + 0.05, 0.3, 1100, rate);
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const float x = lp2.process(lp.process(dry[i]));
            // Both echoes must be fed on every sample, even silent ones, since their delay lines
            // advance only when called.
            out[i] += static_cast<float>(r.echoGain) * (nearWall.process(x) + 0.5f * farWall.process(x));
        }
    }

    // Reverb fed from a dulled send: open air returns little of the top end,
    // and a bright send makes the combs ring metallic.
    {
        // Copied from out, not dry, so the tail and echoes also reach the reverb.
        Buffer send = out;
        Biquad lp(Biquad::Type::Lowpass, 2600, 0.7, rate);
        for (float& s : send.channel(0)) s = lp.process(s);
        Reverb::apply(send, {.roomSize = 0.82, .damping = 0.6, .width = 0.0, .preDelay = 0.012}, 1.0f, 0.0f);
        out.mix(send, 0.0, static_cast<float>(r.reverbWet * 3.0));
    }

    // Comes after the echoes and reverb, so the surroundings are dulled along with the shot. The
    // second filter sits a little higher; together they cut more steeply than one.
    if (r.distanceLowpass > 0) {
        Biquad a(Biquad::Type::Lowpass, r.distanceLowpass, 0.6, rate);
        Biquad b(Biquad::Type::Lowpass, r.distanceLowpass * 1.3, 0.6, rate);
        for (float& s : out.channel(0)) s = b.process(a.process(s));
    }
    // The order counts: removing the offset first lets the fades end at silence, and normalizing
    // last makes the finished peak meet peakDb.
    removeDc(out, 25.0);
    fadeEdges(out, 0.0004, r.tailSeconds * 0.4);
    normalize(out, r.peakDb);
    return out;
}

// The six rifles, light to heavy, as the gun selection orders them.
struct Rifle {
    // Points to a string literal and becomes part of the catalogue description.
    const char* character;
    ShotRecipe recipe;
};

// Each case sets only what differs from the ShotRecipe defaults, so changing a default also
// changes the rifles that do not set that field. A number outside 1 to 5 gives the heaviest rifle.
Rifle rifle(int n) {
    ShotRecipe r;
    // Spaced by 100, which leaves room for the layer offsets in renderShot.
    r.seed = 100 * static_cast<std::uint64_t>(n);
    switch (n) {
        case 1:  // light bolt gun, .223 class: snappy and high, short tail
            r.crackHz = 4800; r.crackDecay = 0.006; r.nWave = 0.7;
            r.blastLowpass = 2800; r.blastDecay = 0.035; r.blastGain = 0.8;
            r.boomHz = 190; r.boomEndHz = 95; r.boomDecay = 0.05; r.boomGain = 0.6;
            r.drive = 1.8; r.tailSeconds = 0.9; r.tailLowpass = 1900; r.tailGain = 0.22;
            r.echoDelay = 0.24; r.echoGain = 0.22;
            return {"light .223-class bolt rifle: snappy, high, short tail", r};
        case 2:  // .308: the crisp crack
            r.crackHz = 4200; r.crackDecay = 0.008; r.crackGain = 1.3; r.nWave = 0.9;
            r.blastLowpass = 2300; r.blastDecay = 0.05;
            r.boomHz = 150; r.boomEndHz = 70; r.boomDecay = 0.07; r.boomGain = 0.75;
            r.drive = 2.2; r.tailSeconds = 1.3; r.tailLowpass = 1500; r.tailGain = 0.28;
            r.echoDelay = 0.31;
            return {".308 bolt rifle: crisp, bright crack with a clean echo", r};
        case 3:  // 7 mm magnum: fuller, some receiver ring
            r.crackHz = 3300; r.crackDecay = 0.010; r.nWave = 0.7;
            r.blastLowpass = 1900; r.blastDecay = 0.075; r.blastGain = 1.1;
            r.boomHz = 120; r.boomEndHz = 58; r.boomDecay = 0.09; r.boomGain = 0.9;
            r.ringGain = 0.12; r.ringHz = 1250;
            r.drive = 2.5; r.tailSeconds = 1.5; r.tailLowpass = 1300; r.tailGain = 0.3;
            r.echoDelay = 0.36;
            return {"7 mm magnum: fuller report with a hint of receiver ring", r};
        case 4:  // .338 long-range: deep, wide, long roll
            r.crackHz = 2800; r.crackDecay = 0.012; r.nWave = 0.8;
            r.blastLowpass = 1500; r.blastDecay = 0.1; r.blastGain = 1.2;
            r.boomHz = 100; r.boomEndHz = 46; r.boomDecay = 0.12; r.boomGain = 1.0;
            r.drive = 2.9; r.tailSeconds = 1.8; r.tailLowpass = 1100; r.tailGain = 0.34;
            r.echoDelay = 0.42; r.echoGain = 0.34;
            return {".338 long-range rifle: deep, wide report, long rolling echo", r};
        case 5:  // heavy .408 class: hard mid punch, metallic bite
            r.crackHz = 2300; r.crackDecay = 0.013; r.crackGain = 1.1; r.nWave = 0.8;
            r.blastLowpass = 1300; r.blastDecay = 0.12; r.blastGain = 1.3;
            r.boomHz = 88; r.boomEndHz = 40; r.boomDecay = 0.14; r.boomGain = 1.05;
            r.ringGain = 0.18; r.ringHz = 900;
            r.drive = 3.2; r.tailSeconds = 2.0; r.tailLowpass = 1000; r.tailGain = 0.36;
            r.echoDelay = 0.47;
            return {"heavy .408-class rifle: hard mid punch with a metallic bite", r};
        default:  // .50 BMG: the boom
            r.crackHz = 1900; r.crackDecay = 0.016; r.nWave = 0.7;
            r.blastLowpass = 1000; r.blastDecay = 0.17; r.blastGain = 1.5;
            r.boomHz = 70; r.boomEndHz = 32; r.boomDecay = 0.2; r.boomGain = 1.3;
            r.drive = 3.6; r.tailSeconds = 2.5; r.tailLowpass = 850; r.tailGain = 0.42;
            r.echoDelay = 0.55; r.echoGain = 0.36; r.reverbWet = 0.24;
            return {".50 cal anti-materiel rifle: heavy boom, ground-shaking roll", r};
    }
}

// Works on a copy. Multiplied fields keep the differences between rifles; assigned fields are the
// same for all of them.
ShotRecipe suppressed(ShotRecipe r) {
    r.crackGain *= 0.06;
    r.crackHz *= 0.5;
    r.nWave = 0.0;
    r.blastGain *= 0.35;
    r.blastLowpass *= 0.4;
    r.blastDecay *= 0.5;
    r.boomGain *= 0.55;
    r.boomDecay *= 0.5;
    r.popGain = 1.0;
    // boomHz is not altered here, so lighter rifles get a higher pop: 610 Hz for rifle 1 and 490
    // Hz for rifle 6.
    r.popHz = 420 + r.boomHz;
    // Reads blastDecay after it was halved above, so the order matters. Rifle 1 gives 0.02 +
    // 0.0175 * 0.2 = 0.0235 s.
    r.popDecay = 0.02 + r.blastDecay * 0.2;
    r.ringGain = 0.0;
    r.clickGain = 0.22;
    r.drive = 1.3;
    r.tailGain *= 0.12;
    // Also shortens the rendered sound: rifle 1 goes from 1.38 s to about 0.79 s.
    r.tailSeconds *= 0.45;
    r.tailLowpass *= 0.6;
    r.echoGain *= 0.1;
    r.reverbWet *= 0.3;
    // Every shot is normalized to its peak, so cutting gains alone would not make it quieter. This
    // lower target does.
    r.peakDb = -6.0;
    return r;
}

// The peak target rises only slightly, so the added force comes mainly from brightness, port
// blasts and harder saturation. tailSeconds is untouched and the length stays that of the plain
// shot.
ShotRecipe compensated(ShotRecipe r) {
    r.crackGain *= 1.5;
    r.crackHz *= 1.3;
    r.crackDecay *= 0.8;
    r.portGain = 1.1;
    r.blastGain *= 1.15;
    r.blastLowpass *= 1.4;
    r.blastDecay *= 0.85;
    r.drive *= 1.35;
    r.tailGain *= 1.15;
    r.tailLowpass *= 1.4;
    r.peakDb = -1.1;
    return r;
}

ShotRecipe pistol() {
    ShotRecipe r;
    r.seed = 900;
    r.crackHz = 3000; r.crackDecay = 0.005; r.crackGain = 1.2; r.nWave = 0.3;
    r.blastLowpass = 3200; r.blastDecay = 0.028; r.blastGain = 0.9;
    r.boomHz = 240; r.boomEndHz = 120; r.boomDecay = 0.035; r.boomGain = 0.6;
    r.clickGain = 0.15;  // the slide cycling
    r.drive = 2.2; r.tailSeconds = 0.75; r.tailLowpass = 2000; r.tailGain = 0.18;
    r.echoDelay = 0.2; r.echoGain = 0.18; r.reverbWet = 0.16;
    r.peakDb = -2.0;
    return r;
}

// Starts from rifle 2 and keeps its blast and boom pitch. Distance shifts the balance from the
// direct report to echo, tail and reverb.
ShotRecipe enemyShot(bool far) {
    ShotRecipe r = rifle(2).recipe;
    r.seed = far ? 1200 : 1100;
    // Zero drops the supersonic snap altogether from the far shot.
    r.nWave = far ? 0.0 : 0.3;
    r.crackGain = far ? 0.25 : 0.6;
    r.crackHz = 2600;
    // Scales rifle 2's 0.75, giving 0.3 far and 0.45 near, while most gains here are replaced
    // outright.
    r.boomGain *= far ? 0.4 : 0.6;
    r.tailGain = far ? 0.75 : 0.5;
    r.tailSeconds = far ? 2.4 : 1.7;
    r.tailLowpass = far ? 700 : 1000;
    r.echoGain = far ? 0.6 : 0.45;
    r.echoDelay = far ? 0.5 : 0.38;
    r.reverbWet = far ? 0.4 : 0.3;
    r.distanceLowpass = far ? 1300 : 3800;
    r.drive = 1.6;
    // The far shot peaks 5.5 dB below the nearer one.
    r.peakDb = far ? -10.0 : -4.5;
    return r;
}

} // namespace

void addFirearmSounds(SoundList& list) {
    for (int n = 1; n <= 6; ++n) {
        // Lives for one pass of the loop, so the callables below capture their recipes by value.
        const Rifle r = rifle(n);
        const std::string base = "rifle" + std::to_string(n) + "_shot";
        list.push_back({base + ".ogg", std::string("Rifle ") + std::to_string(n) + ", " + r.character,
                        [recipe = r.recipe] { return renderShot(recipe); }});
        list.push_back({base + "_suppressed.ogg",
                        "Rifle " + std::to_string(n) + " suppressed: muffled thump, trigger click, faint tail",
                        [recipe = suppressed(r.recipe)] { return renderShot(recipe); }});
        list.push_back({base + "_compensator.ogg",
                        "Rifle " + std::to_string(n) + " with compensator: sharper, brighter side blast",
                        [recipe = compensated(r.recipe)] { return renderShot(recipe); }});
    }
    // The pistol and enemy recipes are built when the sound is rendered, so these callables need
    // no capture.
    list.push_back({"pistol_shot.ogg", "Backup pistol: short, snappy 9 mm bark with slide clack",
                    [] { return renderShot(pistol()); }});
    list.push_back({"enemy_shot.ogg", "Enemy rifle at a few hundred metres: dulled crack, long echo",
                    [] { return renderShot(enemyShot(false)); }});
    list.push_back({"enemy_shot_far.ogg", "Enemy rifle far off: a low pop and rolling echo",
                    [] { return renderShot(enemyShot(true)); }});
}

} // namespace soundgen
