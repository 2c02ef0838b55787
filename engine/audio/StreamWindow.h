#pragma once
// A voice's window onto a streamed clip: the frames its next buffer reads,
// decoded from the clip's bytes just ahead of playing and let go once played,
// plus the clip's first frames when a loop is about to wrap. Audio thread only.
#include "engine/audio/VorbisDecoder.h"

#include <cstdint>
#include <vector>

namespace eng {

class AudioClip;

class StreamWindow {
public:
    // The clip must outlive the window.
    explicit StreamWindow(const AudioClip& clip);

    // Makes frames [from, to) readable, and [0, headTo) for the next lap.
    void prepare(int64_t from, int64_t to, int64_t headTo);
    // A prepared frame; the frames after it up to the end of its span follow it.
    const int16_t* at(int64_t frame) const;

private:
    struct Span {
        std::vector<int16_t> samples;
        int64_t first = 0, end = 0;  // frames held
        bool holds(int64_t f) const { return f >= first && f < end; }
    };
    void fill(Span& s, int64_t from, int64_t to);

    VorbisDecoder decoder_;
    int channels_;
    int64_t frames_;
    Span tail_, head_;
};

} // namespace eng
