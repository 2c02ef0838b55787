// End-of-mission jingles: a short brass fanfare for a win, a falling minor
// phrase for a loss. Stereo, with a hall.
#include <cstdint>
#include <vector>

#include "dsp/Mixer.h"
#include "dsp/Reverb.h"
#include "sounds/Instruments.h"
#include "sounds/Layers.h"
#include "sounds/SoundCatalog.h"

namespace soundgen {

namespace {

void addChord(Buffer& b, double at, double seconds, const std::vector<int>& notes, float velocity) {
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // Spread the voices across the stage, low left of centre, high right.
        const float spread = notes.size() > 1 ? static_cast<float>(k) / static_cast<float>(notes.size() - 1) : 0.5f;
        const float pan = -0.5f + spread;
        b.mix(brassNote(noteHz(notes[k]), seconds, velocity), at, 1.0f, pan);
    }
}

void finishJingle(Buffer& b, float wet) {
    Reverb::apply(b, {.roomSize = 0.82, .damping = 0.45, .width = 1.0, .preDelay = 0.02}, wet, 1.0f);
    softClip(b, 1.2f);
    removeDc(b);
    fadeEdges(b, 0.002, 0.5);
    normalize(b, -3.0);
}

Buffer winJingle() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 3.4, 2);
    // Pickup triplet on G, then C - F G - a held, swelling C major.
    const double beat = 0.5;
    const std::vector<int> g = {55, 59, 62, 67};
    for (int k = 0; k < 3; ++k) addChord(b, k * beat / 3.0, beat / 3.0 * 0.7, g, 0.7f + 0.1f * k);
    addChord(b, beat, beat * 0.85, {48, 60, 64, 67, 72}, 1.0f);
    addChord(b, beat * 2.0, beat * 0.4, {53, 65, 69, 72}, 0.85f);
    addChord(b, beat * 2.5, beat * 0.4, {55, 67, 71, 74}, 0.9f);
    addChord(b, beat * 3.0, 1.5, {36, 48, 60, 64, 67, 72, 76}, 1.0f);
    b.mix(boomHit(0.9f, 701), beat, 0.5f);
    b.mix(boomHit(1.0f, 702), beat * 3.0, 0.7f);
    b.mix(snareHit(0.6f, 703), beat * 2.5, 0.35f, 0.2f);
    b.mix(cymbalCrash(0.8f, 704), beat * 3.0, 0.5f, 0.3f);
    for (int k = 0; k < 8; ++k)  // a short snare roll into the last chord
        b.mix(snareHit(0.25f + 0.06f * k, 710 + static_cast<std::uint64_t>(k)), beat * 2.5 + k * beat / 16.0, 0.2f,
              0.2f);
    finishJingle(b, 0.45f);
    return b;
}

Buffer loseJingle() {
    Buffer b = Buffer::ofSeconds(kSampleRate, 3.6, 2);
    // A minor, with the bass walking down A-G-F-E under a falling horn line,
    // coming to rest on a low A minor.
    const double step = 0.6;
    const int bass[] = {45, 43, 41, 40};
    const int melody[] = {76, 74, 72, 71};
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {55, 59, 64}, {53, 57, 60}, {52, 56, 59}};
    for (int k = 0; k < 4; ++k) {
        const double at = step * k;
        b.mix(stringNote(noteHz(bass[k]), step * 0.95, 0.9f, 720 + static_cast<std::uint64_t>(k)), at, 1.0f, -0.3f);
        for (std::size_t v = 0; v < chords[k].size(); ++v)
            b.mix(stringNote(noteHz(chords[k][v]), step * 0.95, 0.55f, 730 + static_cast<std::uint64_t>(k * 3 + v)), at,
                  1.0f, -0.2f + 0.25f * static_cast<float>(v));
        b.mix(hornNote(noteHz(melody[k]), step * 0.9, 0.6f), at, 1.0f, 0.15f);
    }
    const double end = step * 4;
    for (int n : {33, 45, 52, 57, 60})
        b.mix(stringNote(noteHz(n), 0.9, 0.7f, 760 + static_cast<std::uint64_t>(n)), end, 1.0f, n < 50 ? -0.2f : 0.2f);
    b.mix(hornNote(noteHz(69), 0.9, 0.45f), end, 1.0f, 0.15f);
    b.mix(boomHit(0.7f, 770), 0.0, 0.4f);
    b.mix(boomHit(0.8f, 771), end, 0.55f);
    finishJingle(b, 0.5f);
    return b;
}

} // namespace

void addJingles(SoundList& list) {
    list.push_back({"win_jingle.ogg", "Mission complete: brass fanfare, G triplet to a swelling C major", winJingle});
    list.push_back({"lose_jingle.ogg", "Mission failed: sombre A minor phrase walking down to rest", loseJingle});
}

} // namespace soundgen
