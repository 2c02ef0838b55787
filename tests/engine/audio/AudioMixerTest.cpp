/*
 * Runs the mixer without an audio device and checks the samples it renders. Tests start synthetic
 * clips with play, pull stereo buffers through mix and compare samples, voice states and the
 * clock, which moves only as frames are rendered or advanced. Constant clips make gains readable,
 * ramps make the play position readable, and levels stay low except where limiting is the subject.
 * The last two tests compare advance with mix on twin mixers, and steer a mixer while another
 * thread renders from it.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace eng;

namespace {

// Output rate, and the default rate of the clips, so at pitch 1 one clip frame gives one output
// frame.
constexpr int kRate = 48000;

std::shared_ptr<AudioClip> constant(float value, int frames, int rate = kRate)
{
    return std::make_shared<AudioClip>("constant", 1, rate, std::vector<float>(size_t(frames), value));
}

// Sample i holds (i + 1) / frames, so a value tells where the voice was.
std::shared_ptr<AudioClip> ramp(int frames)
{
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i + 1) / float(frames);
    return std::make_shared<AudioClip>("ramp", 1, kRate, std::move(s));
}

// Left and right alternate: frame i is at out[2 * i] and out[2 * i + 1]. Zero frames is a valid
// request, used when nothing is to be rendered before a voice is scheduled.
std::vector<float> mix(AudioMixer& m, int frames)
{
    std::vector<float> out(2 * size_t(frames));
    m.mix(out.data(), frames);
    return out;
}

// Index of the first frame that is not exactly zero, or -1 for silence. It looks at the left
// channel only, so a sound panned hard right would count as silence.
int firstSound(const std::vector<float>& out)
{
    for (size_t i = 0; i < out.size() / 2; ++i)
        if (out[2 * i] != 0.0f) return int(i);
    return -1;
}

TEST(AudioMixer, ScheduledStartBeginsAtTheRequestedSampleOfTheBuffer)
{
    struct Case {
        const char* what;
        int before;     // frames mixed before scheduling
        double start;   // audio-clock time
        int buffer;
        int firstFrame; // -1: not in this buffer
    };
    const Case cases[] = {
        {"inside the next buffer", 480, 600.0 / kRate, 480, 120},
        {"at the buffer's first frame", 480, 480.0 / kRate, 480, 0},
        {"at its last frame", 1024, 2047.0 / kRate, 1024, 1023},
        {"already past: starts at once", 4800, 0.05, 256, 0},
        {"after this buffer", 0, 0.5, 1024, -1},
    };
    for (const auto& c : cases) {
        AudioMixer m(kRate);
        mix(m, c.before);
        auto v = m.play(constant(0.5f, kRate), {}, c.start);
        // A start at the very next frame already counts as playing; only a later one is scheduled.
        // In the first case frame 600 lies beyond the 480 rendered, so the voice waits and sounds
        // at 600 - 480 = 120 in the next buffer.
        VoiceState waiting = m.frameAt(c.start) > c.before ? VoiceState::Scheduled : VoiceState::Playing;
        EXPECT_EQ(m.state(v), waiting) << c.what;
        EXPECT_EQ(firstSound(mix(m, c.buffer)), c.firstFrame) << c.what;
    }
    // The clock counts rendered samples.
    AudioMixer m(kRate);
    mix(m, 12000);
    EXPECT_DOUBLE_EQ(m.dspTime(), 0.25);
}

TEST(AudioMixer, PausedVoicesHoldTheirPlaceAndContinueFromIt)
{
    struct Case {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing. The global pair
        // ignores the voice id.
        void (*pause)(AudioMixer&, AudioMixer::VoiceId);
        void (*resume)(AudioMixer&, AudioMixer::VoiceId);
    };
    const Case cases[] = {
        {"global pause", [](AudioMixer& m, AudioMixer::VoiceId) { m.setPaused(true); },
         [](AudioMixer& m, AudioMixer::VoiceId) { m.setPaused(false); }},
        {"voice pause", [](AudioMixer& m, AudioMixer::VoiceId v) { m.pause(v); },
         [](AudioMixer& m, AudioMixer::VoiceId v) { m.resume(v); }},
    };
    for (const auto& c : cases) {
        AudioMixer m(kRate);
        auto v = m.play(ramp(kRate), {});
        std::vector<float> out = mix(m, 480);
        // The ramp is as long as the rate, so sample i is (i + 1) / 48000 and frame 479 reads 480
        // / 48000.
        EXPECT_FLOAT_EQ(out[2 * 479], 480.0f / kRate) << c.what;

        c.pause(m, v);
        out = mix(m, 4800);
        EXPECT_EQ(firstSound(out), -1) << c.what << ": silent while paused";
        EXPECT_NEAR(m.time(v), 0.01, 1e-9) << c.what << ": no samples advanced";
        // 480 frames before the pause and 4800 during it. The voice's own time stays at 480 /
        // 48000 = 0.01 s, so after resuming, the first sample must be the 481st.
        EXPECT_DOUBLE_EQ(m.dspTime(), 5280.0 / kRate) << c.what << ": the clock runs on";

        c.resume(m, v);
        out = mix(m, 480);
        EXPECT_FLOAT_EQ(out[0], 481.0f / kRate) << c.what << ": continues with the next sample";
        EXPECT_EQ(m.state(v), VoiceState::Playing) << c.what;
    }
}

TEST(AudioMixer, PitchAndSampleRateSetHowLongAClipLasts)
{
    struct Case {
        float pitch;
        int clipRate;
        // 4800 * 48000 / (clip rate * pitch), rounded up. The voice must still play one frame
        // earlier and be stopped after exactly this many. At 44100 each output frame moves 0.91875
        // source frames: 5224 of them reach 4799.55, still inside the clip, and the next one
        // passes 4800.
        int outputFrames;  // to play 4800 source frames
    };
    const Case cases[] = {
        {1.0f, kRate, 4800}, {2.0f, kRate, 2400}, {0.5f, kRate, 9600}, {1.0f, kRate / 2, 9600}, {2.0f, kRate / 2, 4800},
        {1.0f, 44100, 5225},  // 4800 * 48000 / 44100 = 5224.5
    };
    for (const auto& c : cases) {
        AudioMixer m(kRate);
        VoiceSettings s;
        s.pitch = c.pitch;
        auto v = m.play(constant(0.5f, 4800, c.clipRate), s);
        mix(m, c.outputFrames - 1);
        EXPECT_EQ(m.state(v), VoiceState::Playing) << c.pitch << " " << c.clipRate;
        mix(m, 1);
        EXPECT_EQ(m.state(v), VoiceState::Stopped) << c.pitch << " " << c.clipRate;
    }
}

TEST(AudioMixer, GainsFollowVolumePanAndDistance)
{
    struct Case {
        const char* what;
        VoiceSettings s;
        // Expected factors on the clip's level. Pan lowers the opposite side only: 0.5 to the
        // right gives 0.5 and 1. Distance gives minimum / distance, 2 / 4 = 0.5, and stops falling
        // at the maximum, 1 / 10 = 0.1 even at 100. Half 3D averages the flat gain 1 with the
        // distance gain 1 / 4, which is 0.625.
        float left, right;
    };
    auto with = [](auto change) {
        VoiceSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"centre", {}, 1, 1},
        {"volume", with([](VoiceSettings& s) { s.volume = 0.5f; }), 0.5f, 0.5f},
        {"hard left", with([](VoiceSettings& s) { s.pan = -1; }), 1, 0},
        {"half right", with([](VoiceSettings& s) { s.pan = 0.5f; }), 0.5f, 1},
        {"muted", with([](VoiceSettings& s) { s.mute = true; }), 0, 0},
        {"twice the min distance", with([](VoiceSettings& s) { s.spatialBlend = 1; s.minDistance = 2; s.position = {0, 0, 4}; }), 0.5f, 0.5f},
        {"inside the min distance", with([](VoiceSettings& s) { s.spatialBlend = 1; s.position = {0, 0, 0.5f}; }), 1, 1},
        {"beyond the max distance", with([](VoiceSettings& s) { s.spatialBlend = 1; s.maxDistance = 10; s.position = {0, 0, 100}; }), 0.1f, 0.1f},
        {"to the listener's right", with([](VoiceSettings& s) { s.spatialBlend = 1; s.position = {3, 0, 0}; }), 0, 1.0f / 3},
        {"half 3D", with([](VoiceSettings& s) { s.spatialBlend = 0.5f; s.position = {0, 0, 4}; }), 0.625f, 0.625f},
    };
    // Half scale, below the limiter's ceiling, so the gains show as they are.
    for (const auto& c : cases) {
        AudioMixer m(kRate);
        m.play(constant(0.5f, 1000), c.s);
        std::vector<float> out = mix(m, 64);
        // Samples 20 and 21 are the left and right of frame 10.
        EXPECT_NEAR(out[20], 0.5f * c.left, 1e-5f) << c.what;
        EXPECT_NEAR(out[21], 0.5f * c.right, 1e-5f) << c.what;
    }
    AudioMixer m(kRate);
    m.setMasterVolume(0.25f);
    m.play(constant(1.0f, 1000), {});
    EXPECT_NEAR(mix(m, 8)[0], 0.25f, 1e-6f);
}

TEST(AudioMixer, LoudOverlapsAreLimitedBelowFullScaleAndQuietSoundPassesUntouched)
{
    // Six full-scale bursts on top of each other, then a quiet tone alone.
    std::vector<float> burst(4800);
    // The sign of a sine makes a square wave, so each sample is at full scale, either up or down.
    for (size_t i = 0; i < burst.size(); ++i) burst[i] = std::sin(float(i) * 0.13f) > 0.0f ? 1.0f : -1.0f;
    auto loud = std::make_shared<AudioClip>("burst", 1, kRate, std::move(burst));
    AudioMixer m(kRate);
    // Each voice starts 40 frames after the one before, so the level climbs in steps. From frame
    // 200 all six sound together, and the sum can reach 6 where their signs agree.
    for (int v = 0; v < 6; ++v) m.play(loud, {}, double(v * 40) / kRate);
    std::vector<float> out = mix(m, 4800);
    float peak = 0.0f;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, Limiter::kCeiling + 1e-6f) << "no sample reaches full scale";
    // The upper bound alone would also pass for silence.
    EXPECT_GT(peak, 0.8f) << "the mix is ducked, not silenced";

    // The last voice began at frame 200 and ends at 5000, so the first 200 frames here still hold
    // its tail. The rest of the second is silence in which the gain can recover; without it the
    // quiet tone would be measured while still ducked.
    mix(m, kRate);  // the limiter lets go once the burst is over
    m.play(constant(0.25f, 4800), {});
    out = mix(m, 64);
    EXPECT_NEAR(out[40], 0.25f, 1e-4f);
    EXPECT_NEAR(out[41], 0.25f, 1e-4f);
}

TEST(AudioMixer, LoopingVoicesWrapAndStoppedOnesGo)
{
    AudioMixer m(kRate);
    VoiceSettings s;
    s.volume = 0.4f;  // the two together stay below the limiter's ceiling
    auto once = m.play(ramp(100), s);
    // The first voice keeps the settings it was started with: it still ends after its 100 frames.
    s.loop = true;
    auto looped = m.play(ramp(100), s);
    std::vector<float> out = mix(m, 250);
    EXPECT_EQ(m.state(looped), VoiceState::Playing);
    EXPECT_EQ(m.state(once), VoiceState::Stopped);
    // 250 frames are two laps of 100 and 50 more. The last frame is index 49, where the ramp holds
    // 50 / 100, times the volume 0.4.
    EXPECT_FLOAT_EQ(out[2 * 249], 0.4f * 0.5f);  // frame 49 of its third lap
    EXPECT_NEAR(m.time(looped), 50.0 / kRate, 1e-9);
    m.stop(looped);
    // The voice leaves the count at once, without another buffer being rendered.
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(firstSound(mix(m, 64)), -1);
}

// Output nobody hears is advanced, not mixed: the clock, every voice's state
// and its play position must come out exactly as with mixing, whatever the
// clip, pitch, gains and steering.
TEST(AudioMixer, AdvancingWithoutOutputKeepsEveryVoiceWhereMixingWould)
{
    // 16-bit stereo at 44100, beside the mono float clips, so that format and rate conversion are
    // compared too.
    auto stereoPcm = [] {
        std::vector<int16_t> s(2 * 3000);
        for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(i * 37 % 20000);
        return std::make_shared<AudioClip>("stereo", 2, 44100, std::move(s));
    }();
    auto with = [](auto change) {
        VoiceSettings s;
        change(s);
        return s;
    };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceSettings settings;
        // Both in seconds: the clock time to start at and the place in the clip to start from. A
        // start of -1 is already past and so means at once.
        double start, offset;
    };
    const Voice voices[] = {
        {ramp(700), {}, -1.0, 0.0},
        {ramp(333), with([](VoiceSettings& s) { s.loop = true; s.pitch = 1.37f; }), -1.0, 0.0},
        {stereoPcm, with([](VoiceSettings& s) { s.loop = true; s.pitch = 0.61f; }), -1.0, 0.01},
        {stereoPcm, with([](VoiceSettings& s) { s.pitch = 2.3f; s.spatialBlend = 1; s.position = {4, 0, 2}; }), 0.013, 0.0},
        {ramp(5000), with([](VoiceSettings& s) { s.mute = true; s.loop = true; s.pitch = 0.9f; }), -1.0, 0.0},
        {constant(0.2f, 900, 22050), with([](VoiceSettings& s) { s.volume = 0.0f; }), 0.002, 0.0},
        {constant(0.3f, 1200), with([](VoiceSettings& s) { s.loop = true; }), -1.0, 0.0},
    };
    AudioMixer mixed(kRate), advanced(kRate);
    std::vector<AudioMixer::VoiceId> ids;
    for (const Voice& v : voices) {
        auto a = mixed.play(v.clip, v.settings, v.start, v.offset);
        auto b = advanced.play(v.clip, v.settings, v.start, v.offset);
        // Both mixers get the same calls in the same order and so hand out the same ids, which
        // lets one list serve both.
        ASSERT_EQ(a, b);
        ids.push_back(a);
    }
    // Uneven lengths, down to a single frame, make starts, wraps and ends fall at varying places
    // within a buffer.
    const int buffers[] = {256, 1024, 1, 500, 1024, 77, 1024, 1024, 333, 1024};
    for (int round = 0; round < 6; ++round)
        for (size_t b = 0; b < std::size(buffers); ++b) {
            // Steer both alike: volume changes (the gains ramp), a seek, a
            // pause and resume, a stop.
            const size_t k = (round * std::size(buffers) + b) % ids.size();
            for (AudioMixer* m : {&mixed, &advanced}) {
                // The helper starts from default settings, so this passes loop on, a volume of 0.1
                // * k and defaults for all else, not the voice's earlier settings.
                if (b == 2) m->update(ids[k], with([&](VoiceSettings& s) { s.loop = true; s.volume = 0.1f * float(k); }));
                if (b == 4) m->seek(ids[k], 0.004 * double(round));
                // Pause and resume fall on different voices within a round, as k moves with b.
                // Round 0 pauses voice 5 and resumes voice 0; voice 5 is resumed only in round 4.
                if (b == 5) m->pause(ids[k]);
                if (b == 7) m->resume(ids[k]);
                // This voice loops and would not end by itself. Round 5 then calls resume on it,
                // which must leave both mixers in the same state.
                if (round == 4 && b == 8) m->stop(ids[1]);
            }
            mix(mixed, buffers[b]);
            advanced.advance(buffers[b]);
            ASSERT_EQ(mixed.renderedFrames(), advanced.renderedFrames());
            for (auto id : ids) {
                EXPECT_EQ(mixed.state(id), advanced.state(id)) << "voice " << id << " round " << round << " buffer " << b;
                // Compared exactly, not within a tolerance: a small difference per buffer would
                // add up and in time move a voice's end to another frame.
                EXPECT_EQ(mixed.time(id), advanced.time(id)) << "voice " << id << " round " << round << " buffer " << b;
            }
            EXPECT_EQ(mixed.voiceCount(), advanced.voiceCount());
        }
    // The run went through starts, wraps and ends, or it proved little.
    EXPECT_EQ(mixed.state(ids[0]), VoiceState::Stopped);
    // Depends on the steering above: the six pauses hit voices 5, 1, 4, 0, 3 and 6, so this
    // looping one is never paused. Other round or voice counts could change that.
    EXPECT_EQ(mixed.state(ids[2]), VoiceState::Playing);
}

TEST(AudioMixer, MixesOnAnotherThreadWhileTheMainThreadSteers)
{
    AudioMixer m(kRate);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) m.mix(out.data(), 256);
    });
    auto clip = constant(0.1f, 2000);
    double lastClock = 0.0;
    for (int i = 0; i < 2000; ++i) {
        auto v = m.play(clip, {});
        // One voice in three is stopped right after its start, one is paused and resumed, and one
        // is left to run out, all while buffers are being rendered.
        if (i % 3 == 0) {
            m.stop(v);
        } else if (i % 3 == 1) {
            m.pause(v);
            m.resume(v);
        }
        double now = m.dspTime();
        EXPECT_GE(now, lastClock);
        lastClock = now;
        // Holds the number of voices well under the limit. The wait ends because the clips do not
        // loop, no voice stays paused and the other thread keeps rendering; a clip of 2000 frames
        // is over after eight buffers of 256.
        if (m.voiceCount() > AudioMixer::kMaxVoices / 2)
            while (m.voiceCount() > 8) std::this_thread::yield();  // let voices finish
    }
    // The flag must be set before the join, or the thread would render forever. A fatal assertion
    // above would return past both lines and destroy a thread that is still joinable, which ends
    // the process; the check in the loop is therefore an EXPECT.
    done.store(true);
    audio.join();
}

} // namespace
