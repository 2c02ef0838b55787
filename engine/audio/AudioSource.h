#pragma once
// A sound emitter on an object: plays its clip (looped or not), one-shots on
// top of it, or a start scheduled on the audio clock. A disabled source falls
// silent; playOnAwake starts the clip whenever the source is enabled.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <vector>

namespace eng {

class AudioClip;

class AudioSource : public Behaviour {
    TM_COMPONENT(AudioSource, eng::Behaviour)
public:
    // Authored; changes reach playing voices after the frame's late updates.
    AssetPath clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
    float panStereo = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playOnAwake = true;

    void reflect(Reflector& r) override;
    // isPlaying, playingClip and time, for scripts.
    void reflectState(Reflector& r) override;
    static void registerMethods(MethodTable<AudioSource>& m);

    // Restarts the clip from its beginning.
    void play();
    // Another voice on top of whatever plays; several may overlap.
    void playOneShot(const AssetPath& oneShot, float volumeScale = 1.0f);
    // Restarts the clip at an audio-clock time (AudioSystem::dspTime), to the sample.
    void playScheduled(double dspTime);
    void pause();
    void unPause();
    void stop();
    // True while the clip or a one-shot plays or waits for its scheduled start.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // What sounds now: the latest one-shot still playing, else the clip; empty when silent.
    std::string playingClip() const;
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // AudioSystem side: passes changed fields and the position to the voices.
    void refresh();

    // The methods content binds to.
    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }
    void UnPause() { unPause(); }

private:
    struct OneShot {
        AudioMixer::VoiceId voice;
        float volumeScale;
        std::string clip;
    };
    AudioMixer* mixer() const;
    std::shared_ptr<const AudioClip> resolve(const AssetPath& path) const;
    VoiceSettings settings(float volumeScale, bool looping) const;
    void startMain(double startTime);

    bool sounding(AudioMixer::VoiceId voice) const;

    AudioMixer::VoiceId voice_ = AudioMixer::kNoVoice;
    std::string voiceClip_;  // the clip voice_ plays
    std::vector<OneShot> oneShots_;
    VoiceSettings sent_;  // the source's settings as its voices last received them
};

} // namespace eng
