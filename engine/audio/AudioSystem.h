#pragma once
// The audio service: owns the mixer, the output backend and the clip cache,
// keeps the audio clock, and after the late updates passes the listener's
// and the sources' positions and settings to the mixer.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace eng {

class Engine;

class AudioSystem : public EngineSystem {
public:
    // Without a backend the silent one is used; a backend that fails to start
    // is reported and replaced by the silent one.
    AudioSystem(Engine& engine, std::filesystem::path contentRoot, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    AudioClipCache& clips() { return clips_; }

    // The audio clock in seconds: the device's rendered samples (headless:
    // unscaled time).
    double dspTime() const { return mixer_.dspTime(); }
    // Pauses every voice; the clock keeps running.
    void setPaused(bool paused) { mixer_.setPaused(paused); }
    bool paused() const { return mixer_.paused(); }
    void setMasterVolume(float v) { mixer_.setMasterVolume(v); }
    float masterVolume() const { return mixer_.masterVolume(); }

    // Plays a clip from a temporary 3D source at a point; the source object
    // goes once the clip has ended.
    void playClipAtPoint(const AssetPath& clip, const Vec3& position, float volume = 1.0f);

    // Components join while enabled.
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);
    AudioListener* activeListener() const;

    void beforeFrame() override;
    void afterLateUpdate() override;
    // Reads the clips the scene names before its first frame.
    void sceneActivated(Scene& scene) override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    AudioClipCache clips_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<Ref<AudioSource>> temporary_;
    Vec3 listenerPos_{0, 0, 0};
    Vec3 listenerRight_{1, 0, 0};
};

} // namespace eng
