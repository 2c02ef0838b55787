/*
 * Joins the engine's frame to the mixer. Before a frame the backend is pumped with unscaled time;
 * after the late updates voice reports are collected, a moved listener is passed on, the sources
 * refresh, and temporary sources that have finished are destroyed. Sources and listeners are held
 * as Refs that can go empty, so walks over the lists tolerate empty ones.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

// mixer_ takes its rate from backend_, so backend_ must stay declared before it in the class.
AudioSystem::AudioSystem(Engine& engine, std::filesystem::path contentRoot, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()),
      mixer_(backend_->outputRate()), clips_(std::move(contentRoot))
{
    std::string error;
    if (!backend_->start(mixer_, error)) {
        // No sound, but the clock and every voice still run.
        logError("audio output unavailable, continuing silently: " + error);
        // The mixer is not rebuilt, so the replacement gets the rate the mixer already runs at.
        backend_ = std::make_unique<SilentAudioBackend>(mixer_.outputRate());
        backend_->start(mixer_, error);
    }
}

AudioSystem::~AudioSystem()
{
    // The device thread must let go of the mixer before it goes.
    backend_->stop();
}

template <class T>
static void addOnce(std::vector<Ref<T>>& list, T& c)
{
    for (auto& r : list)
        if (r.get() == &c) return;
    list.emplace_back(&c);
}

template <class T>
static void removeFrom(std::vector<Ref<T>>& list, T& c)
{
    // Handles that went empty are swept out on the same pass.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &c; });
}

void AudioSystem::add(AudioSource& s) { addOnce(sources_, s); }
void AudioSystem::remove(AudioSource& s) { removeFrom(sources_, s); }

void AudioSystem::add(AudioListener& l)
{
    // The newest listener is the active one.
    removeFrom(listeners_, l);
    listeners_.emplace_back(&l);
}

void AudioSystem::remove(AudioListener& l) { removeFrom(listeners_, l); }

AudioListener* AudioSystem::activeListener() const
{
    // Newest first: with A added before B, B wins while it is active and enabled, otherwise A
    // takes over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioSystem::playClipAtPoint(const AssetPath& clip, const Vec3& position, float volume)
{
    GameObject& go = engine_.activeScene().createObject("One shot audio");
    go.transform().setPosition(position);
    auto& source = go.addComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = 1.0f;
    source.play();
    // This list is what gets the object destroyed: afterLateUpdate() drops it once the source
    // stops playing.
    temporary_.emplace_back(&source);
}

void AudioSystem::beforeFrame() { backend_->pump(mixer_, engine_.time().unscaledTimeAsDouble()); }

void AudioSystem::sceneActivated(Scene& scene) { ClipPreloader::preload(scene, clips_); }

void AudioSystem::afterLateUpdate()
{
    mixer_.collectReports();
    if (AudioListener* l = activeListener()) {
        Vec3 pos = l->transform().position();
        Vec3 right = l->transform().right();
        // Sent only on a change; while no listener is active the mixer keeps the last position it
        // was given.
        if (pos != listenerPos_ || right != listenerRight_) {
            listenerPos_ = pos;
            listenerRight_ = right;
            mixer_.setListener(pos, right);
        }
    }
    // Index loop over handles: nothing here adds sources, but one may be gone.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->refresh();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });

    for (auto& t : temporary_) {
        AudioSource* s = t.get();
        if (s && !s->isPlaying()) {
            engine_.destroy(s->gameObject());
            // Emptying the handle lets the sweep below drop it, so destroy() is asked once per
            // object.
            t.reset();
        }
    }
    std::erase_if(temporary_, [](const Ref<AudioSource>& r) { return !r; });
}

} // namespace eng
