#pragma once
// Frame-time percentiles for frame benchmarks: the mean hides the slow frames
// a player feels, so each frame is timed on its own and the benchmark reports
// p50, p90, p99 and the slowest frame (in microseconds) as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void reserve(size_t frames) { seconds_.reserve(frames); }
    void add(Clock::duration d) { seconds_.push_back(std::chrono::duration<double>(d).count()); }

    // Times one call of f as a frame.
    template <class F> void time(F&& f)
    {
        const auto t0 = Clock::now();
        f();
        add(Clock::now() - t0);
    }

    // Nearest-rank percentile in seconds, q in [0, 1].
    double percentile(double q) const
    {
        if (seconds_.empty()) return 0.0;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const size_t rank = size_t(std::ceil(q * double(sorted.size())));
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }

    void report(benchmark::State& state) const
    {
        state.counters["p50_us"] = percentile(0.50) * 1e6;
        state.counters["p90_us"] = percentile(0.90) * 1e6;
        state.counters["p99_us"] = percentile(0.99) * 1e6;
        state.counters["max_us"] = percentile(1.0) * 1e6;
    }

private:
    std::vector<double> seconds_;
};
