#include "engine/audio/StreamWindow.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace eng {

StreamWindow::StreamWindow(const AudioClip& clip)
    : decoder_(clip.encoded()), channels_(clip.channels()), frames_(clip.frames())
{
}

void StreamWindow::fill(Span& s, int64_t from, int64_t to)
{
    from = std::clamp<int64_t>(from, 0, frames_);
    to = std::clamp<int64_t>(to, from, frames_);
    if (from >= s.first && to <= s.end) return;
    const size_t ch = size_t(channels_);
    if (from >= s.first && from <= s.end) {
        // Moving on: drop what has been played, decode what comes next.
        s.samples.erase(s.samples.begin(), s.samples.begin() + std::ptrdiff_t(size_t(from - s.first) * ch));
        s.first = from;
    } else {
        s.samples.clear();
        s.first = s.end = from;
    }
    const int64_t need = to - s.end;
    s.samples.resize(size_t(to - s.first) * ch, 0);
    int64_t got = 0;
    if (decoder_.position() == s.end || decoder_.seek(s.end))
        got = decoder_.read(s.samples.data() + size_t(s.end - s.first) * ch, int(need));
    // A damaged stream plays silence for what it cannot give, in time.
    std::fill(s.samples.begin() + std::ptrdiff_t(size_t(s.end - s.first + got) * ch), s.samples.end(), int16_t(0));
    s.end = to;
}

void StreamWindow::prepare(int64_t from, int64_t to, int64_t headTo)
{
    // A loop that wrapped last buffer now plays from the head it decoded.
    if (!tail_.holds(from) && head_.holds(from)) {
        std::swap(tail_, head_);
        head_ = {};
    }
    fill(tail_, from, to);
    if (headTo > 0) fill(head_, 0, headTo);
}

const int16_t* StreamWindow::at(int64_t frame) const
{
    const Span& s = tail_.holds(frame) ? tail_ : head_;
    return s.samples.data() + size_t(frame - s.first) * size_t(channels_);
}

} // namespace eng
