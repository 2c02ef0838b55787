/*
 * Turns a component's fields into mixer voices: one main voice for its own clip and a list of
 * one-shots that may overlap it. Playing resolves a path through the audio system's clip cache,
 * snapshots the fields into VoiceSettings and keeps the voice id the mixer returns. Later changes
 * to fields or transform reach running voices through refresh(), which compares them with the
 * settings last sent. Enabling registers the source with the audio system; disabling stops its
 * voices and unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace eng {

void AudioSource::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("clip", clip);
    r.field("volume", volume);
    r.field("pitch", pitch);
    r.field("loop", loop);
    r.field("mute", mute);
    r.field("spatialBlend", spatialBlend);
    r.field("panStereo", panStereo);
    r.field("minDistance", minDistance);
    r.field("maxDistance", maxDistance);
    r.field("playOnAwake", playOnAwake);
}

void AudioSource::reflectState(Reflector& r)
{
    Base::reflectState(r);
    // Copies: the state is computed, the reflector only reads it.
    bool playing = isPlaying();
    std::string heard = playingClip();
    float seconds = time();
    r.field("isPlaying", playing);
    r.field("playingClip", heard);
    r.field("time", seconds);
}

void AudioSource::registerMethods(MethodTable<AudioSource>& m)
{
    m.add("Play", &AudioSource::Play);
    m.add("Stop", &AudioSource::Stop);
    m.add("Pause", &AudioSource::Pause);
    m.add("UnPause", &AudioSource::UnPause);
}

AudioMixer* AudioSource::mixer() const
{
    // The order matters: engine() is asked only once the component is attached to an object in a
    // scene. Otherwise callers get null and do nothing.
    auto* system = isAttached() && gameObject().scene() ? engine().system<AudioSystem>() : nullptr;
    return system ? &system->mixer() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSource::resolve(const AssetPath& path) const
{
    auto* system = isAttached() && gameObject().scene() ? engine().system<AudioSystem>() : nullptr;
    return system ? system->clips().get(path) : nullptr;
}

VoiceSettings AudioSource::settings(float volumeScale, bool looping) const
{
    VoiceSettings s;
    s.volume = volume * volumeScale;
    s.pitch = pitch;
    s.pan = panStereo;
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.loop = looping;
    s.mute = mute;
    s.position = transform().position();
    return s;
}

void AudioSource::startMain(double startTime)
{
    AudioMixer* m = mixer();
    if (!m || !isActiveAndEnabled()) return;  // a disabled source stays silent
    // Restarting replaces the main voice. The id is cleared before the clip is resolved, so a
    // missing clip leaves no stale voice behind.
    m->stop(voice_);
    voice_ = AudioMixer::kNoVoice;
    auto c = resolve(clip);
    if (!c) return;
    sent_ = settings(1.0f, loop);
    voice_ = m->play(std::move(c), sent_, startTime);
    // Kept apart from clip, which may be changed while the old voice still sounds.
    voiceClip_ = clip.path;
}

void AudioSource::play() { startMain(-1.0); }

// A negative time means "no start time" to the mixer, so it is raised to 0, a frame that is
// already due.
void AudioSource::playScheduled(double dspTime) { startMain(dspTime < 0.0 ? 0.0 : dspTime); }

void AudioSource::playOneShot(const AssetPath& oneShot, float volumeScale)
{
    AudioMixer* m = mixer();
    if (!m || !isActiveAndEnabled()) return;
    auto c = resolve(oneShot);
    if (!c) return;
    AudioMixer::VoiceId v = m->play(std::move(c), settings(volumeScale, false));
    // The scale is kept because refresh() rebuilds the volume from the source's current one.
    if (v != AudioMixer::kNoVoice) oneShots_.push_back({v, volumeScale, oneShot.path});
}

void AudioSource::pause()
{
    AudioMixer* m = mixer();
    if (!m) return;
    m->pause(voice_);
    for (const auto& o : oneShots_) m->pause(o.voice);
}

void AudioSource::unPause()
{
    AudioMixer* m = mixer();
    if (!m) return;
    m->resume(voice_);
    for (const auto& o : oneShots_) m->resume(o.voice);
}

void AudioSource::stop()
{
    if (AudioMixer* m = mixer()) {
        m->stop(voice_);
        for (const auto& o : oneShots_) m->stop(o.voice);
    }
    voice_ = AudioMixer::kNoVoice;
    oneShots_.clear();
}

bool AudioSource::sounding(AudioMixer::VoiceId voice) const
{
    AudioMixer* m = mixer();
    if (!m) return false;
    VoiceState s = m->state(voice);
    // A voice waiting for its start time counts as playing; a paused one does not.
    return s == VoiceState::Playing || s == VoiceState::Scheduled;
}

bool AudioSource::isPlaying() const
{
    if (sounding(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return sounding(o.voice); });
}

std::string AudioSource::playingClip() const
{
    // Newest one-shot first, then the main voice.
    for (auto it = oneShots_.rbegin(); it != oneShots_.rend(); ++it)
        if (sounding(it->voice)) return it->clip;
    return sounding(voice_) ? voiceClip_ : std::string();
}

float AudioSource::time() const
{
    AudioMixer* m = mixer();
    return m ? float(m->time(voice_)) : 0.0f;
}

void AudioSource::setTime(float seconds)
{
    if (AudioMixer* m = mixer()) m->seek(voice_, seconds);
}

void AudioSource::onEnable()
{
    if (auto* system = engine().system<AudioSystem>()) system->add(*this);
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable()
{
    stop();
    if (auto* system = engine().system<AudioSystem>()) system->remove(*this);
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::refresh()
{
    AudioMixer* m = mixer();
    if (!m) return;
    // Forget voices that ended by themselves, so an idle source returns early below.
    if (voice_ != AudioMixer::kNoVoice && m->state(voice_) == VoiceState::Stopped) voice_ = AudioMixer::kNoVoice;
    std::erase_if(oneShots_, [&](const OneShot& o) { return m->state(o.voice) == VoiceState::Stopped; });
    if (voice_ == AudioMixer::kNoVoice && oneShots_.empty()) return;

    VoiceSettings now = settings(1.0f, loop);
    if (now == sent_) return;
    sent_ = now;
    // Does nothing when only one-shots remain, since the mixer ignores kNoVoice.
    m->update(voice_, now);
    for (const auto& o : oneShots_) {
        VoiceSettings s = now;
        // With volume 0.5 and a one-shot scale of 0.4 the voice gets 0.2, as it did at its start.
        s.volume *= o.volumeScale;
        // The copied settings carry the source's loop flag, which would keep a one-shot from
        // ending.
        s.loop = false;
        m->update(o.voice, s);
    }
}

} // namespace eng
