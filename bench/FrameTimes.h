#pragma once
// Frame-time percentiles for frame benchmarks: the mean hides the slow frames
// a player feels, so each frame is timed on its own and the benchmark reports
// p50, p90, p99 and the slowest frame (in microseconds) as counters: by the
// wall clock, and by the thread's CPU time (cpu_*), which leaves out the time
// a loaded machine gave to other programs in the middle of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

class FrameTimes {
public:
    void reserve(size_t frames)
    {
        wall_.reserve(frames);
        cpu_.reserve(frames);
    }

    // Times one call of f as a frame.
    template <class F> void time(F&& f)
    {
        const double c0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        cpu_.push_back(cpuSeconds() - c0);
        wall_.push_back(std::chrono::duration<double>(t1 - t0).count());
    }

    // Nearest-rank percentile in seconds, q in [0, 1].
    static double percentile(std::vector<double> seconds, double q)
    {
        if (seconds.empty()) return 0.0;
        std::sort(seconds.begin(), seconds.end());
        const size_t rank = size_t(std::ceil(q * double(seconds.size())));
        return seconds[std::clamp<size_t>(rank, 1, seconds.size()) - 1];
    }

    void report(benchmark::State& state) const
    {
        for (const auto& [prefix, list] : {std::pair{"", &wall_}, std::pair{"cpu_", &cpu_}}) {
            const std::string p = prefix;
            state.counters[p + "p50_us"] = percentile(*list, 0.50) * 1e6;
            state.counters[p + "p90_us"] = percentile(*list, 0.90) * 1e6;
            state.counters[p + "p99_us"] = percentile(*list, 0.99) * 1e6;
            state.counters[p + "max_us"] = percentile(*list, 1.0) * 1e6;
        }
    }

private:
    static double cpuSeconds()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }

    std::vector<double> wall_, cpu_;
};
