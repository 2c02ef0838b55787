// Mixing cost: 32 looping voices into one 1024-frame stereo buffer, from
// clips made in code (float samples) and clips read from WAV files (16-bit).
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::shared_ptr<eng::AudioClip> noise(int channels, int rate, double seconds, bool pcm = false)
{
    std::vector<float> s(size_t(channels * rate * seconds));
    uint32_t x = 12345;
    for (auto& v : s) {
        x = x * 1664525u + 1013904223u;
        v = float(x >> 8) / float(1u << 24) - 0.5f;
    }
    if (!pcm) return std::make_shared<eng::AudioClip>("noise", channels, rate, std::move(s));
    std::vector<int16_t> p(s.size());
    for (size_t i = 0; i < s.size(); ++i) p[i] = int16_t(s[i] * 32767.0f);
    return std::make_shared<eng::AudioClip>("noise", channels, rate, std::move(p));
}

// Every voice resampled (44.1 kHz clips at pitches around 1 into 48 kHz),
// half of them stereo, half placed in 3D: the costly path throughout.
void Mix32Voices1024Frames(benchmark::State& state)
{
    eng::AudioMixer mixer(48000);
    const bool pcm = state.range(0) != 0;
    auto mono = noise(1, 44100, 2.0, pcm);
    auto stereo = noise(2, 44100, 2.0, pcm);
    for (int i = 0; i < 32; ++i) {
        eng::VoiceSettings s;
        s.loop = true;
        s.pitch = 0.9f + 0.2f * float(i) / 31.0f;
        s.volume = 0.5f;
        s.spatialBlend = i % 2 ? 1.0f : 0.0f;
        s.position = {float(i) - 16.0f, 0.0f, 5.0f};
        mixer.play(i % 2 ? mono : stereo, s);
    }
    std::vector<float> out(2 * 1024);
    mixer.mix(out.data(), 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(mixer.voiceCount());
}
BENCHMARK(Mix32Voices1024Frames)->ArgName("pcm16")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with clips at the output rate and pitch 1.
void Mix32PlainVoices1024Frames(benchmark::State& state)
{
    eng::AudioMixer mixer(48000);
    auto mono = noise(1, 48000, 2.0, state.range(0) != 0);
    for (int i = 0; i < 32; ++i) {
        eng::VoiceSettings s;
        s.loop = true;
        s.volume = 0.5f;
        mixer.play(mono, s);
    }
    std::vector<float> out(2 * 1024);
    mixer.mix(out.data(), 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Mix32PlainVoices1024Frames)->ArgName("pcm16")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
