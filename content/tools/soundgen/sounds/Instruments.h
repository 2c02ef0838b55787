#pragma once

#include <cstdint>

#include "dsp/Buffer.h"

namespace soundgen {

// Note-level instruments for the jingles and the music. Each renders one note
// (or drum hit) into a fresh mono buffer, release included; the score mixes it
// in at its time and pan.

double noteHz(int midi);

// Three detuned saws behind a lowpass that opens on the attack: synth brass.
Buffer brassNote(double hz, double seconds, float velocity);
// A small section of detuned saws with a slow bow and gentle vibrato.
Buffer stringNote(double hz, double seconds, float velocity, std::uint64_t seed);
// Plucked synth bass: saw plus sub-octave square, filter snapping shut.
Buffer bassNote(double hz, double seconds, float velocity);
// Solo horn-like lead for melodies: mellow, vibrato arriving late.
Buffer hornNote(double hz, double seconds, float velocity);
// Soft felt-piano / mallet note for sparse motifs.
Buffer malletNote(double hz, float velocity);
// Dark pad for drones: two detuned triangles, heavily filtered.
Buffer padNote(double hz, double seconds, float velocity);

Buffer snareHit(float velocity, std::uint64_t seed);
// Big low drum (taiko / orchestral bass drum).
Buffer boomHit(float velocity, std::uint64_t seed);
Buffer tomHit(double hz, float velocity, std::uint64_t seed);
Buffer shakerHit(float velocity, std::uint64_t seed);
// Noise rising into the next bar (a "reverse cymbal").
Buffer riser(double seconds, float velocity, std::uint64_t seed);
Buffer cymbalCrash(float velocity, std::uint64_t seed);

} // namespace soundgen
