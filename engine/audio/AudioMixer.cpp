#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Past this many unread end reports the main thread is not listening; older
// ones are dropped rather than growing without bound on the audio thread.
constexpr size_t kMaxFinishedReports = 1 << 14;
}

AudioMixer::AudioMixer(int outputRate) : rate_(std::max(1, outputRate)), limiter_(rate_)
{
    voices_.reserve(kMaxVoices);
    live_.reserve(kMaxVoices);
    ended_.reserve(kMaxVoices * 2);
    finished_.reserve(kMaxVoices * 4);
}

int64_t AudioMixer::frameAt(double time) const { return std::llround(time * rate_); }

// ---- main thread ----

void AudioMixer::push(Command c)
{
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(c));
}

void AudioMixer::collectReports() const
{
    std::lock_guard lock(mutex_);
    // Nothing was published since the last look, so the mirrors are already up to date.
    if (reportSerial_ == seenSerial_) return;
    seenSerial_ = reportSerial_;
    // A report only counts if the audio thread had seen every command sent
    // for that voice; otherwise the main thread's expectation stands.
    for (const Report& r : live_) {
        auto it = mirrors_.find(r.id);
        if (it != mirrors_.end() && it->second.seq == r.seq) {
            it->second.state = r.state;
            it->second.position = r.position;
        }
    }
    for (const Report& r : finished_) {
        auto it = mirrors_.find(r.id);
        // An end report with an older number is skipped without losing the news: apply() answers
        // the newer command with another end report once it finds the voice gone.
        if (it != mirrors_.end() && it->second.seq == r.seq) mirrors_.erase(it);
    }
    finished_.clear();
}

AudioMixer::Mirror* AudioMixer::mirror(VoiceId voice) const
{
    if (voice == kNoVoice) return nullptr;
    collectReports();
    auto it = mirrors_.find(voice);
    return it == mirrors_.end() ? nullptr : &it->second;
}

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                     double startTime, double offsetSeconds)
{
    if (!clip) return kNoVoice;
    // Voices that ended since the last look still occupy mirrors, so reports are collected before
    // giving up.
    if (int(mirrors_.size()) >= kMaxVoices) collectReports();
    if (int(mirrors_.size()) >= kMaxVoices) {
        logWarning("audio: all " + std::to_string(kMaxVoices) + " voices are busy; '" + clip->name() + "' is dropped");
        return kNoVoice;
    }
    VoiceId id = nextId_++;
    // Skips the reserved id when the counter wraps around.
    if (nextId_ == kNoVoice) nextId_ = 1;

    Command c{Command::Kind::Play};
    c.id = id;
    c.seq = 1;
    c.settings = settings;
    // A negative start time means at once, stored as frame -1, which lies before every buffer.
    c.startFrame = startTime >= 0.0 ? frameAt(startTime) : -1;
    // Positions are counted in clip frames, not output frames: an offset of 0.5 s in a 44100 Hz
    // clip is 22050.
    c.value = std::max(0.0, offsetSeconds) * clip->sampleRate();
    // An estimate from the output clock, so that state() can answer before the audio thread has
    // seen the command.
    bool later = c.startFrame > rendered_.load();
    mirrors_[id] = Mirror{1, later ? VoiceState::Scheduled : VoiceState::Playing, c.value, clip->sampleRate()};
    // The clip is moved last because the lines above still read its sample rate.
    c.clip = std::move(clip);
    push(std::move(c));
    return id;
}

void AudioMixer::stop(VoiceId voice)
{
    Mirror* m = mirror(voice);
    if (!m) return;
    Command c{Command::Kind::Stop};
    c.id = voice;
    // Read before the erase below, which destroys the mirror that m points to. With the mirror
    // gone, state() says Stopped right away.
    c.seq = m->seq + 1;
    mirrors_.erase(voice);
    push(std::move(c));
}

void AudioMixer::pause(VoiceId voice)
{
    Mirror* m = mirror(voice);
    if (!m || m->state == VoiceState::Paused) return;
    m->state = VoiceState::Paused;
    Command c{Command::Kind::Pause};
    c.id = voice;
    c.seq = ++m->seq;
    push(std::move(c));
}

void AudioMixer::resume(VoiceId voice)
{
    Mirror* m = mirror(voice);
    if (!m || m->state != VoiceState::Paused) return;
    // A voice paused before its scheduled start also shows as Playing here, until a report brings
    // back Scheduled.
    m->state = VoiceState::Playing;
    Command c{Command::Kind::Resume};
    c.id = voice;
    c.seq = ++m->seq;
    push(std::move(c));
}

void AudioMixer::update(VoiceId voice, const VoiceSettings& settings)
{
    Mirror* m = mirror(voice);
    if (!m) return;
    Command c{Command::Kind::Update};
    c.id = voice;
    c.seq = ++m->seq;
    c.settings = settings;
    push(std::move(c));
}

void AudioMixer::seek(VoiceId voice, double seconds)
{
    Mirror* m = mirror(voice);
    if (!m) return;
    Command c{Command::Kind::Seek};
    c.id = voice;
    c.seq = ++m->seq;
    c.value = std::max(0.0, seconds) * m->sampleRate;
    // The expected position may lie past the clip's end; the audio thread limits it and its next
    // report corrects the mirror.
    m->position = c.value;
    push(std::move(c));
}

VoiceState AudioMixer::state(VoiceId voice) const
{
    const Mirror* m = mirror(voice);
    return m ? m->state : VoiceState::Stopped;
}

double AudioMixer::time(VoiceId voice) const
{
    const Mirror* m = mirror(voice);
    return m ? m->position / m->sampleRate : 0.0;
}

int AudioMixer::voiceCount() const
{
    collectReports();
    return int(mirrors_.size());
}

void AudioMixer::setListener(const Vec3& position, const Vec3& right)
{
    Command c{Command::Kind::Listener};
    c.a = position;
    c.b = right;
    push(std::move(c));
}

// ---- audio thread ----

void AudioMixer::apply(const Command& c, int64_t bufferStart)
{
    // Listener commands belong to no voice, so they are handled before any lookup by id.
    if (c.kind == Command::Kind::Listener) {
        listenerPos_ = c.a;
        listenerRight_ = c.b;
        return;
    }
    if (c.kind == Command::Kind::Play) {
        if (voices_.size() >= size_t(kMaxVoices)) {
            // Reported as ended so that the main thread drops the mirror it made for this voice.
            ended_.push_back({c.id, c.seq, VoiceState::Stopped, 0.0});
            return;
        }
        bool later = c.startFrame > bufferStart;
        voices_.push_back(Voice{c.id, c.seq, c.clip, c.settings, c.value, c.startFrame,
                                later ? VoiceState::Scheduled : VoiceState::Playing, false, 0.0f, 0.0f, false});
        return;
    }
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == c.id; });
    if (it == voices_.end()) {
        // The voice ended before this command arrived: say so for this command,
        // or the main thread would keep waiting for news of it.
        ended_.push_back({c.id, c.seq, VoiceState::Stopped, 0.0});
        return;
    }
    Voice& v = *it;
    // Taken over before the command runs, so the next report shows the main thread that this
    // command was seen.
    v.seq = c.seq;
    switch (c.kind) {
    case Command::Kind::Stop:
        // Recorded before the erase, which leaves v referring to a removed element.
        ended_.push_back({v.id, v.seq, VoiceState::Stopped, v.position});
        voices_.erase(it);
        break;
    case Command::Kind::Pause:
        if (v.state != VoiceState::Paused) {
            // Remembered so that resuming a voice that had not started yet waits for its start
            // frame again.
            v.wasScheduled = v.state == VoiceState::Scheduled;
            v.state = VoiceState::Paused;
        }
        break;
    case Command::Kind::Resume:
        if (v.state == VoiceState::Paused) v.state = v.wasScheduled ? VoiceState::Scheduled : VoiceState::Playing;
        break;
    case Command::Kind::Update: v.settings = c.settings; break;
    case Command::Kind::Seek:
        // Stays at or before the last frame, so a seek past the end still plays that frame; an
        // empty clip gives 0.
        v.position = std::min(c.value, double(std::max<int64_t>(0, v.clip->frames() - 1)));
        break;
    default: break;
    }
}

// Works out the left and right level a voice should reach by the end of the buffer, from its
// volume, the master level, pan and distance.
void AudioMixer::targetGains(const Voice& v, float& left, float& right) const
{
    const VoiceSettings& s = v.settings;
    if (s.mute) {
        left = right = 0.0f;
        return;
    }
    float gain = std::max(0.0f, s.volume) * master_.load(std::memory_order_relaxed);
    float pan = Clamp(s.pan, -1.0f, 1.0f);
    float blend = Clamp01(s.spatialBlend);
    if (blend > 0.0f) {
        // Logarithmic roll-off: full volume inside minDistance, halving with
        // each doubling of distance, held at its maxDistance level beyond.
        Vec3 toSource = s.position - listenerPos_;
        float d = glm::length(toSource);
        float minD = std::max(1e-3f, s.minDistance);
        float maxD = std::max(minD, s.maxDistance);
        // With minDistance 1 and maxDistance 10, a source at distance 4 gets 0.25. At spatialBlend
        // 0.5 the gain is then scaled by 0.5 + 0.5 * 0.25 = 0.625.
        float rolloff = minD / Clamp(d, minD, maxD);
        // The sideways part of the direction to the source: 1 fully right, -1 fully left, 0 ahead
        // or behind. A source at the listener has no direction and is centred.
        float pan3d = d > 1e-4f ? Clamp(glm::dot(toSource / d, listenerRight_), -1.0f, 1.0f) : 0.0f;
        gain *= (1.0f - blend) + blend * rolloff;
        pan = (1.0f - blend) * pan + blend * pan3d;
    }
    // Balance law: the centre plays at full level on both sides.
    left = gain * std::min(1.0f, 1.0f - pan);
    // A pan of 0.5 leaves the right side at full gain and halves the left.
    right = gain * std::min(1.0f, 1.0f + pan);
}

namespace {

// A voice's gains across one buffer: where they start and their change per frame.
struct GainRamp {
    float left, right, stepLeft, stepRight;
};

// Where a clip's frames are: one block in memory, or a streamed clip's window.
template <class S> struct BlockFrames {
    using Sample = S;
    const S* s;
    int channels;
    const S* at(int64_t frame) const { return s + frame * channels; }
};
struct WindowFrames {
    using Sample = int16_t;
    const StreamWindow* w;
    const int16_t* at(int64_t frame) const { return w->at(frame); }
};

// Adds frames [first, frames) of a clip's samples (float, or 16-bit scaled by
// `unit`) from position `pos` at `step` clip frames per output frame; returns
// the position reached. Without `kWrite` only the position moves, through the
// very same arithmetic, so a voice nobody hears ends up where a mixed one would.
// A run between the clip's ends reads its frames from one place (src.at).
template <bool kWrite, class Frames>
double mixSamples(const Frames& src, float unit, bool stereo, int64_t n, bool loop, double pos, double step,
                  float* out, int first, int frames, const GainRamp& ramp)
{
    using Sample = typename Frames::Sample;
    // The unit folds into the gains: 16-bit samples scale for free.
    float gl = ramp.left * unit, gr = ramp.right * unit;
    const float dl = ramp.stepLeft * unit, dr = ramp.stepRight * unit;
    const double end = double(n);
    const double lastPair = double(n - 1);  // below this, idx + 1 is inside the clip
    int i = first;
    while (i < frames) {
        if (pos >= end) {
            if (!loop) break;
            pos = std::fmod(pos, end);
        }
        // Frames that can be rendered without looking at the clip's end.
        int run = 0;
        if (pos < lastPair) {
            run = int(std::min<double>(frames - i, std::ceil((lastPair - pos) / step)));
            while (run > 0 && pos + double(run - 1) * step >= lastPair) --run;  // rounding must not reach the end
        }
        if (run > 0) {
            if constexpr (!kWrite) {
                i += run;
                pos += double(run) * step;
                continue;
            }
            // Fixed point (32.32) inside the segment: an integer add per frame
            // instead of a float-to-int conversion.
            const uint64_t fixedStep = uint64_t(step * 4294967296.0);
            uint64_t fixed = uint64_t(pos * 4294967296.0);
            constexpr float kFrac = 1.0f / 4294967296.0f;
            // Counted from the run's first frame: the fraction is the same.
            const int64_t base = int64_t(fixed >> 32);
            const Sample* s = src.at(base);
            fixed -= uint64_t(base) << 32;
            float* o = out + 2 * i;
            if (stereo) {
                for (int k = 0; k < run; ++k, fixed += fixedStep) {
                    const Sample* p = s + 2 * (fixed >> 32);
                    const float frac = float(uint32_t(fixed)) * kFrac;
                    o[2 * k] += (float(p[0]) + float(p[2] - p[0]) * frac) * gl;
                    o[2 * k + 1] += (float(p[1]) + float(p[3] - p[1]) * frac) * gr;
                    gl += dl;
                    gr += dr;
                }
            } else {
                for (int k = 0; k < run; ++k, fixed += fixedStep) {
                    const Sample* p = s + (fixed >> 32);
                    const float frac = float(uint32_t(fixed)) * kFrac;
                    const float m = float(p[0]) + float(p[1] - p[0]) * frac;
                    o[2 * k] += m * gl;
                    o[2 * k + 1] += m * gr;
                    gl += dl;
                    gr += dr;
                }
            }
            i += run;
            pos += double(run) * step;
            continue;
        }
        if constexpr (!kWrite) {
            pos += step;
            ++i;
            continue;
        }
        // The last frame: its partner is the first frame when looping, else silence.
        const int64_t idx = int64_t(pos);
        const float frac = float(pos - double(idx));
        const Sample* s = src.at(idx);
        const Sample* partner = loop ? src.at(0) : nullptr;
        if (stereo) {
            float l0 = float(s[0]), r0 = float(s[1]);
            float l1 = partner ? float(partner[0]) : 0.0f, r1 = partner ? float(partner[1]) : 0.0f;
            out[2 * i] += (l0 + (l1 - l0) * frac) * gl;
            out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
        } else {
            float a = float(s[0]);
            float b = partner ? float(partner[0]) : 0.0f;
            float m = a + (b - a) * frac;
            out[2 * i] += m * gl;
            out[2 * i + 1] += m * gr;
        }
        gl += dl;
        gr += dr;
        pos += step;
        ++i;
    }
    return pos;
}

} // namespace

bool AudioMixer::render(Voice& v, float* out, int first, int frames)
{
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.frames();
    if (n <= 0) return false;
    float targetL, targetR;
    targetGains(v, targetL, targetR);
    if (!v.gainsSet) {
        v.gainL = targetL;
        v.gainR = targetR;
        v.gainsSet = true;
    }
    const double step = double(clip.sampleRate()) / rate_ * std::clamp(double(v.settings.pitch), 0.0, 16.0);
    const int count = frames - first;
    const bool loop = v.settings.loop;
    double pos = v.position;

    if (step <= 0.0 || count <= 0) {
        v.gainL = targetL;
        v.gainR = targetR;
        return true;
    }
    if (v.gainL == 0.0f && v.gainR == 0.0f && targetL == 0.0f && targetR == 0.0f) {
        // Silent (muted or at zero volume): keep time, skip the arithmetic.
        pos += step * count;
        if (pos >= double(n)) {
            if (!loop) return false;
            pos = std::fmod(pos, double(n));
        }
        v.position = pos;
        return true;
    }

    // Gains ramp across the buffer so volume and pan changes do not click.
    const float dl = (targetL - v.gainL) / float(count), dr = (targetR - v.gainR) / float(count);
    const bool stereo = clip.channels() == 2;
    const int ch = clip.channels();
    const GainRamp ramp{v.gainL, v.gainR, dl, dr};
    if (!out) {
        pos = mixSamples<false>(BlockFrames<float>{nullptr, ch}, 1.0f, stereo, n, loop, pos, step, out, first,
                                frames, {});
    } else if (clip.isEncoded()) {
        // The frames this buffer reads (one more for the interpolation, and
        // the start again when a loop wraps) are decoded before it mixes.
        const double reach = pos + step * count;
        const int64_t to = std::min<int64_t>(n, int64_t(reach) + 2);
        const bool wraps = loop && reach + 2.0 >= double(n);
        if (clip.isStreamed()) {
            if (!v.stream) v.stream = std::make_unique<StreamWindow>(clip);
            const int64_t headTo = wraps ? std::clamp<int64_t>(int64_t(reach - double(n)) + 3, 2, n) : 0;
            v.stream->prepare(int64_t(pos), to, headTo);
            pos = mixSamples<true>(WindowFrames{v.stream.get()}, AudioClip::kPcmUnit, stereo, n, loop, pos, step,
                                   out, first, frames, ramp);
        } else {
            const int16_t* s = clip.decodedTo(wraps ? n : to);
            pos = mixSamples<true>(BlockFrames<int16_t>{s, ch}, AudioClip::kPcmUnit, stereo, n, loop, pos, step,
                                   out, first, frames, ramp);
        }
    } else if (clip.pcmSamples().empty()) {
        pos = mixSamples<true>(BlockFrames<float>{clip.floatSamples().data(), ch}, 1.0f, stereo, n, loop, pos, step,
                               out, first, frames, ramp);
    } else {
        pos = mixSamples<true>(BlockFrames<int16_t>{clip.pcmSamples().data(), ch}, AudioClip::kPcmUnit, stereo, n,
                               loop, pos, step, out, first, frames, ramp);
    }
    v.gainL = targetL;
    v.gainR = targetR;
    v.position = pos;
    return loop || pos < double(n);
}

void AudioMixer::mix(float* out, int frames) { step(out, frames); }

void AudioMixer::advance(int frames) { step(nullptr, frames); }

void AudioMixer::step(float* out, int frames)
{
    if (frames <= 0) return;
    if (out) std::fill(out, out + 2 * size_t(frames), 0.0f);
    const int64_t start = rendered_.load();
    {
        std::lock_guard lock(mutex_);
        applying_.swap(pending_);
    }
    ended_.clear();
    for (const Command& c : applying_) apply(c, start);
    applying_.clear();

    if (!paused_.load()) {
        for (size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            bool alive = true;
            if (v.state == VoiceState::Scheduled && v.startFrame < start + frames) {
                v.state = VoiceState::Playing;
                alive = render(v, out, int(std::max<int64_t>(0, v.startFrame - start)), frames);
            } else if (v.state == VoiceState::Playing) {
                alive = render(v, out, 0, frames);
            }
            if (alive) {
                ++i;
            } else {
                ended_.push_back({v.id, v.seq, VoiceState::Stopped, v.position});
                voices_.erase(voices_.begin() + std::ptrdiff_t(i));
            }
        }
    }
    if (out) limiter_.process(out, frames);
    rendered_.store(start + frames);

    std::lock_guard lock(mutex_);
    live_.clear();
    for (const Voice& v : voices_) live_.push_back({v.id, v.seq, v.state, v.position});
    if (finished_.size() + ended_.size() > kMaxFinishedReports) finished_.clear();
    finished_.insert(finished_.end(), ended_.begin(), ended_.end());
    ++reportSerial_;
}

} // namespace eng
