#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// Float samples at one rate, one or two channels. Sounds are built by mixing
// smaller buffers into bigger ones at given times.
class Buffer {
public:
    Buffer(int sampleRate, std::size_t frames, int channels = 1);
    static Buffer ofSeconds(int sampleRate, double seconds, int channels = 1);

    int sampleRate() const { return rate_; }
    int channels() const { return static_cast<int>(data_.size()); }
    std::size_t frames() const { return data_.front().size(); }
    double duration() const;
    std::size_t frameAt(double seconds) const;
    double timeOf(std::size_t frame) const;

    std::vector<float>& channel(int c) { return data_.at(static_cast<std::size_t>(c)); }
    const std::vector<float>& channel(int c) const { return data_.at(static_cast<std::size_t>(c)); }
    // First channel, the only one of a mono buffer.
    float& operator[](std::size_t frame) { return data_.front()[frame]; }
    float operator[](std::size_t frame) const { return data_.front()[frame]; }

    // Adds src starting at the given time; whatever runs past the end is lost.
    // A mono source mixed into a stereo buffer is placed with an equal-power pan
    // (-1 left, 0 centre, 1 right).
    void mix(const Buffer& src, double atSeconds, float gain = 1.0f, float pan = 0.0f);
    // Same, but what runs past the end comes back in at the start, so a loop
    // hears the tail of its last notes under its first ones.
    void mixWrapped(const Buffer& src, double atSeconds, float gain = 1.0f, float pan = 0.0f);

    void scale(float gain);
    float peak() const;

private:
    void mixImpl(const Buffer& src, double atSeconds, float gain, float pan, bool wrap);

    int rate_;
    std::vector<std::vector<float>> data_;
};

} // namespace soundgen
