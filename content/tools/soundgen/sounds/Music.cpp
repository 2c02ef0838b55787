// The two music loops. Everything is placed on a beat grid in a buffer of
// exactly the loop's length; notes ringing past the end wrap round to the
// start, and the reverb runs over the loop twice, so the loop point is
// seamless.
#include <cstdint>
#include <vector>

#include "dsp/Mixer.h"
#include "dsp/Reverb.h"
#include "sounds/Instruments.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

class LoopScore {
public:
    LoopScore(double bpm, int bars) : beat_(60.0 / bpm), buffer_(Buffer::ofSeconds(kSampleRate, beat_ * 4 * bars, 2)) {}

    double beat() const { return beat_; }
    void place(const Buffer& sound, double beat, float gain, float pan) {
        buffer_.mixWrapped(sound, beat * beat_, gain, pan);
    }
    Buffer finish(const Reverb::Settings& hall, float wet) {
        Reverb::apply(buffer_, hall, wet, 1.0f, true);
        softClip(buffer_, 1.1f);
        removeDc(buffer_, 18.0, true);  // after the clipper, which bends saws off centre
        normalize(buffer_, -1.5);
        return buffer_;
    }

private:
    double beat_;
    Buffer buffer_;
};

struct Chord {
    int root;                 // MIDI note of the bass
    std::vector<int> voices;  // string voicing
};

Buffer menuMusic() {
    // 120 bpm, 16 bars of 4/4 = 32 s, D minor: i - VI - iv - V, twice.
    // First pass: pulse, strings, drums; second pass adds the horn melody and
    // full snare; a roll at the end throws back to the top.
    LoopScore score(120.0, 16);
    const std::vector<Chord> chords = {{38, {50, 57, 62, 65}},   // Dm
                                       {34, {50, 58, 62, 65}},   // Bb
                                       {43, {50, 55, 62, 67}},   // Gm
                                       {45, {49, 57, 61, 64}}};  // A
    std::uint64_t seed = 1000;
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>((bar / 2) % 4)];
        const double at = bar * 4.0;
        const bool second = bar >= 8;
        // Pulsing eighth-note bass, octave jump on the last eighth.
        for (int e = 0; e < 8; ++e) {
            const int note = e == 7 ? c.root + 12 : c.root;
            const float vel = e % 2 == 0 ? (e == 0 ? 1.0f : 0.85f) : 0.65f;
            score.place(bassNote(noteHz(note), score.beat() * 0.4, vel), at + e * 0.5, 0.9f, 0.0f);
        }
        // Strings hold each chord for its two bars.
        if (bar % 2 == 0) {
            for (std::size_t v = 0; v < c.voices.size(); ++v) {
                const float pan = -0.6f + 1.2f * static_cast<float>(v) / static_cast<float>(c.voices.size() - 1);
                score.place(stringNote(noteHz(c.voices[v]), score.beat() * 7.6, second ? 0.75f : 0.6f, ++seed), at,
                            1.0f, pan);
            }
        }
        // Drums: a big hit on each phrase start, march snare on the backbeat.
        if (bar % 2 == 0) score.place(boomHit(1.0f, ++seed), at, 0.8f, 0.0f);
        if (bar % 4 == 3) score.place(boomHit(0.7f, ++seed), at + 2.5, 0.55f, 0.0f);
        static constexpr float kMarch[16] = {0, 0, 0, 0, 1, 0, 0.3f, 0, 0, 0, 0.35f, 0, 1, 0, 0.3f, 0.3f};
        const bool rollBar = bar % 4 == 3;
        for (int s = 0; s < 16; ++s) {
            if (rollBar && s >= 8) break;
            float v = kMarch[s];
            if (!second && v < 0.9f) v = 0.0f;  // first pass: backbeat only
            if (v > 0) score.place(snareHit(v, ++seed), at + s * 0.25, 0.45f * v + 0.1f, 0.15f);
        }
        if (rollBar) {
            // Two-beat roll in 32nds, swelling into the next phrase.
            const int strokes = second || bar == 7 ? 16 : 8;
            const double from = at + 4.0 - strokes * 0.125;
            for (int s = 0; s < strokes; ++s) {
                const float v = 0.25f + 0.6f * static_cast<float>(s) / strokes;
                score.place(snareHit(v, ++seed), from + s * 0.125, 0.35f * v, 0.15f);
            }
        }
        if (second)
            for (int e = 0; e < 8; ++e) score.place(shakerHit(e % 2 ? 0.5f : 0.3f, ++seed), at + e * 0.5, 0.35f,
                                                    -0.35f);
    }
    score.place(cymbalCrash(0.7f, ++seed), 32.0, 0.45f, 0.3f);
    score.place(riser(score.beat() * 4, 0.6f, ++seed), 60.0, 0.4f, -0.2f);

    // The melody, bars 9-16; it ends on E, which resolves to the D at the top.
    struct Note { double beat, length; int midi; };
    const std::vector<Note> melody = {
        {32, 2, 62}, {34, 1, 65}, {35, 1, 69}, {36, 3, 74}, {39, 1, 72},
        {40, 3, 70}, {43, 1, 69}, {44, 2, 65}, {46, 1, 67}, {47, 1, 69},
        {48, 2, 67}, {50, 1, 70}, {51, 1, 74}, {52, 2, 72}, {54, 1, 70}, {55, 1, 69},
        {56, 3, 69}, {59, 0.5, 67}, {59.5, 0.5, 65}, {60, 4, 64}};
    for (const Note& n : melody) {
        const float vel = n.length >= 3 ? 0.85f : 0.75f;
        score.place(hornNote(noteHz(n.midi), n.length * score.beat() * 0.95, vel), n.beat, 1.3f, 0.1f);
        score.place(hornNote(noteHz(n.midi - 12), n.length * score.beat() * 0.95, vel * 0.5f), n.beat, 0.5f, -0.1f);
    }
    return score.finish({.roomSize = 0.8, .damping = 0.5, .width = 1.0, .preDelay = 0.025}, 0.35f);
}

Buffer missionMusic() {
    // 90 bpm, 12 bars of 4/4 = 32 s, C minor, slow and low: a pedal, dark pads,
    // a soft heartbeat pulse, brushed percussion and a sparse mallet figure.
    LoopScore score(90.0, 12);
    const std::vector<Chord> chords = {{36, {48, 55, 63}}, {36, {48, 55, 63}}, {32, {48, 56, 63}},
                                       {32, {48, 56, 63}}, {41, {48, 56, 65}}, {41, {48, 56, 65}},
                                       {36, {48, 55, 63}}, {36, {48, 55, 63}}, {32, {48, 56, 63}},
                                       {41, {48, 56, 65}}, {43, {47, 55, 62}}, {43, {47, 55, 62}}};
    std::uint64_t seed = 2000;
    for (int bar = 0; bar < 12; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        const double at = bar * 4.0;
        // Pads re-struck each bar; their slow swells overlap into a bed.
        for (std::size_t v = 0; v < c.voices.size(); ++v)
            score.place(padNote(noteHz(c.voices[v]), score.beat() * 3.8, 0.6f), at, 1.0f,
                        -0.5f + 0.5f * static_cast<float>(v));
        score.place(padNote(noteHz(c.root - 12), score.beat() * 3.8, 0.8f), at, 1.0f, 0.0f);
        // Heartbeat pulse: low muted bass on 1 and the "and" of 1.
        score.place(bassNote(noteHz(c.root), score.beat() * 0.3, 0.55f), at, 0.7f, 0.0f);
        score.place(bassNote(noteHz(c.root), score.beat() * 0.25, 0.4f), at + 0.5, 0.5f, 0.0f);
        score.place(bassNote(noteHz(c.root), score.beat() * 0.3, 0.45f), at + 2.0, 0.55f, 0.0f);
        // Soft percussion.
        score.place(tomHit(70, 0.7f, ++seed), at, 0.5f, -0.1f);
        score.place(tomHit(95, 0.45f, ++seed), at + 2.5, 0.4f, 0.2f);
        if (bar % 2 == 1) score.place(tomHit(82, 0.5f, ++seed), at + 3.5, 0.4f, 0.1f);
        for (int e = 0; e < 8; ++e) score.place(shakerHit(e % 2 ? 0.35f : 0.2f, ++seed), at + e * 0.5, 0.3f, 0.4f);
        if (bar % 4 == 3) score.place(riser(score.beat() * 2, 0.3f, ++seed), at + 2.0, 0.18f, -0.3f);
    }
    // The mallet figure: a few notes, answered an octave down later.
    struct Note { double beat; int midi; float vel; };
    const std::vector<Note> figure = {
        {8, 67, 0.6f}, {9.5, 63, 0.45f}, {10, 60, 0.5f}, {14, 62, 0.4f},
        {16, 68, 0.55f}, {17.5, 63, 0.45f}, {18, 60, 0.5f}, {22, 67, 0.4f},
        {32, 67, 0.55f}, {33.5, 63, 0.4f}, {34, 72, 0.5f}, {36, 68, 0.45f}, {38, 65, 0.4f},
        {40, 62, 0.5f}, {41.5, 59, 0.4f}, {42, 55, 0.45f}, {44, 62, 0.35f}};
    for (const Note& n : figure) {
        score.place(malletNote(noteHz(n.midi), n.vel), n.beat, 0.8f, 0.35f);
        score.place(malletNote(noteHz(n.midi + 12), n.vel * 0.4f), n.beat + 0.75, 0.5f, -0.45f);  // echo
    }
    // A thin high string line creeping in over the second half.
    score.place(stringNote(noteHz(79), score.beat() * 15, 0.35f, ++seed), 24.0, 0.7f, 0.5f);
    score.place(stringNote(noteHz(80), score.beat() * 7, 0.35f, ++seed), 40.0, 0.6f, 0.5f);
    return score.finish({.roomSize = 0.88, .damping = 0.55, .width = 1.0, .preDelay = 0.03}, 0.5f);
}

} // namespace

void addMusic(SoundList& list) {
    list.push_back({"menu_music.ogg",
                    "Menu theme, 120 bpm D minor: pulsing bass, strings, march snare and rolls, horn melody", menuMusic,
                    true});
    list.push_back({"mission_music.ogg",
                    "Mission bed, 90 bpm C minor: dark pads, soft pulse, brushed percussion, sparse mallet",
                    missionMusic,
                    true});
}

} // namespace soundgen
