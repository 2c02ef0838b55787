// Mixing cost: 32 looping voices into one 1024-frame stereo buffer, from
// clips made in code (float samples) and clips read from WAV files (16-bit).
// The shipped sounds: what they take on disk and in memory, reading them, and
// the audio thread's cost of decoding effects and streaming the music.
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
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

// Every shipped sound's path under content/.
std::vector<std::string> shippedSounds()
{
    namespace fs = std::filesystem;
    const fs::path root = eng::ContentLibrary::defaultRoot();
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root / "audio"))
        if (e.path().extension() == ".ogg" || e.path().extension() == ".wav")
            out.push_back(fs::relative(e.path(), root).generic_string());
    return out;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// Reading every shipped sound into a fresh clip cache, as loads do. Memory:
// on disk, held once read (headless: nothing is decoded), held once every
// effect has played (the music and ambience stream), and as 16-bit samples
// all of it would take.
void ReadShippedSounds(benchmark::State& state)
{
    const std::vector<std::string> paths = shippedSounds();
    double disk = 0, held = 0, played = 0, pcm = 0;
    for (auto _ : state) {
        eng::AudioClipCache cache(eng::ContentLibrary::defaultRoot());
        for (const std::string& p : paths) benchmark::DoNotOptimize(cache.get(eng::AssetPath{p}));
        state.PauseTiming();
        disk = held = played = pcm = 0;
        for (const std::string& p : paths) {
            auto clip = cache.get(eng::AssetPath{p});
            if (!clip) continue;
            disk += double(std::filesystem::file_size(eng::ContentLibrary::defaultRoot() / p));
            held += double(clip->bytes());
            pcm += double(clip->frames() * clip->channels()) * 2.0;
            if (clip->isEncoded() && !clip->isStreamed()) clip->decodedTo(clip->frames());
            played += double(clip->bytes());
        }
        state.ResumeTiming();
    }
    state.counters["files"] = double(paths.size());
    state.counters["disk_mb"] = megabytes(disk);
    state.counters["held_mb"] = megabytes(held);
    state.counters["played_mb"] = megabytes(played);
    state.counters["pcm16_mb"] = megabytes(pcm);
}
BENCHMARK(ReadShippedSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

// Decoding every shipped effect once, as their first plays do on the audio
// thread; the counter is seconds of sound decoded per second.
void DecodeShippedEffects(benchmark::State& state)
{
    const std::vector<std::string> paths = shippedSounds();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::AudioClipCache cache(eng::ContentLibrary::defaultRoot());
        std::vector<std::shared_ptr<const eng::AudioClip>> clips;
        for (const std::string& p : paths)
            if (auto c = cache.get(eng::AssetPath{p}); c && c->isEncoded() && !c->isStreamed()) clips.push_back(c);
        state.ResumeTiming();
        for (const auto& c : clips) {
            benchmark::DoNotOptimize(c->decodedTo(c->frames()));
            seconds += c->length();
        }
    }
    state.counters["realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeShippedEffects)->Unit(benchmark::kMillisecond)->Iterations(5);

// The mission music streaming into 1024-frame buffers, decoding as it goes.
void MixStreamedMusic1024Frames(benchmark::State& state)
{
    eng::AudioClipCache cache(eng::ContentLibrary::defaultRoot());
    auto music = cache.get(eng::AssetPath{"audio/mission_music.ogg"});
    if (!music || !music->isStreamed()) {
        state.SkipWithError("audio/mission_music.ogg does not stream");
        return;
    }
    eng::AudioMixer mixer(48000);
    eng::VoiceSettings s;
    s.loop = true;
    mixer.play(music, s);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixStreamedMusic1024Frames)->Unit(benchmark::kMicrosecond);

} // namespace
