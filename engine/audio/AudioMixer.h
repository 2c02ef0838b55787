#pragma once
// Mixes every playing voice into interleaved stereo float buffers at the
// output rate: linear-interpolated resampling for pitch and rate differences,
// volume, stereo pan, 3D roll-off and pan, a global pause and a master volume,
// and a limiter that keeps the sum below full scale.
//
// Threads: the main thread starts and steers voices through a short-locked
// command list; mix() (the device's audio thread, or the main thread with the
// silent backend) applies the commands, renders without holding the lock and
// reports voice states back. dspTime() is safe from any thread.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/StreamWindow.h"
#include "engine/math/MathTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace eng {

struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;         // 2 plays twice as fast and an octave up; 0 holds still
    float pan = 0.0f;           // -1 left .. 1 right, for the 2D part
    float spatialBlend = 0.0f;  // 0 plain stereo .. 1 fully placed in 3D
    float minDistance = 1.0f;   // full volume up to here
    float maxDistance = 500.0f; // roll-off stops here
    bool loop = false;
    bool mute = false;          // keeps playing, silently
    Vec3 position{0, 0, 0};
    bool operator==(const VoiceSettings&) const = default;
};

enum class VoiceState { Stopped, Scheduled, Playing, Paused };

class AudioMixer {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId kNoVoice = 0;
    static constexpr int kMaxVoices = 128;

    explicit AudioMixer(int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outputRate() const { return rate_; }

    // ---- main thread ----
    // Starts a clip; startTime < 0 starts with the next buffer, otherwise at
    // that audio-clock time to the sample. kNoVoice when all voices are busy.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startTime = -1.0,
                 double offsetSeconds = 0.0);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void update(VoiceId voice, const VoiceSettings& settings);
    void seek(VoiceId voice, double seconds);
    VoiceState state(VoiceId voice) const;
    double time(VoiceId voice) const;  // seconds into the clip
    int voiceCount() const;            // voices not yet known to have finished
    void setListener(const Vec3& position, const Vec3& right);
    // Takes in what the audio thread reported. Queries do it too; the audio
    // system also calls it every frame so reports never pile up.
    void collectReports() const;

    // ---- any thread ----
    void setPaused(bool paused) { paused_.store(paused); }
    bool paused() const { return paused_.load(); }
    void setMasterVolume(float v) { master_.store(v < 0.0f ? 0.0f : v); }
    float masterVolume() const { return master_.load(); }
    // Rendered frames divided by the output rate.
    double dspTime() const { return double(rendered_.load()) / rate_; }
    int64_t renderedFrames() const { return rendered_.load(); }
    int64_t frameAt(double time) const;  // the output frame of an audio-clock time

    // ---- audio thread ----
    void mix(float* out, int frames);
    // Everything mix() does but the samples: the clock, commands, scheduled
    // starts, play positions and ends, for output nobody hears.
    void advance(int frames);

private:
    struct Command {
        enum class Kind { Play, Stop, Pause, Resume, Update, Seek, Listener };
        explicit Command(Kind k) : kind(k) {}
        Kind kind;
        VoiceId id = kNoVoice;
        uint32_t seq = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        int64_t startFrame = -1;
        double value = 0.0;  // offset or seek position in source frames
        Vec3 a{0, 0, 0}, b{0, 0, 0};
    };
    struct Voice {
        VoiceId id;
        uint32_t seq;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position;  // in source frames
        int64_t startFrame;
        VoiceState state;
        bool wasScheduled;  // to return to after a pause
        float gainL, gainR;
        bool gainsSet;
        std::unique_ptr<StreamWindow> stream = nullptr;  // a streamed clip's frames at hand
    };
    struct Report {
        VoiceId id;
        uint32_t seq;
        VoiceState state;
        double position;
    };
    struct Mirror {
        uint32_t seq;
        VoiceState state;
        double position;
        int sampleRate;
    };

    void push(Command c);
    Mirror* mirror(VoiceId voice) const;
    void apply(const Command& c, int64_t bufferStart);
    void targetGains(const Voice& v, float& left, float& right) const;
    // mix() into `out`, or advance() with no output.
    void step(float* out, int frames);
    // Renders into out from frame `first` (no output: only moves the voice
    // on); false when the voice has ended.
    bool render(Voice& v, float* out, int first, int frames);

    const int rate_;
    Limiter limiter_;  // audio thread only
    std::atomic<int64_t> rendered_{0};
    std::atomic<bool> paused_{false};
    std::atomic<float> master_{1.0f};

    // Shared, under mutex_.
    mutable std::mutex mutex_;
    std::vector<Command> pending_;
    std::vector<Report> live_;      // every voice after the last mix
    mutable std::vector<Report> finished_;  // voices that ended since the main thread last looked
    uint64_t reportSerial_ = 0;

    // Audio thread only.
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::vector<Report> ended_;
    Vec3 listenerPos_{0, 0, 0};
    Vec3 listenerRight_{1, 0, 0};

    // Main thread only.
    mutable std::unordered_map<VoiceId, Mirror> mirrors_;
    mutable uint64_t seenSerial_ = 0;
    VoiceId nextId_ = 1;
};

} // namespace eng
