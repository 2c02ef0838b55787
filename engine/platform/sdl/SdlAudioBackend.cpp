/*
 * Opens an SDL output device and lets its audio thread pull sound from the mixer. start stores the
 * mixer, opens the device and unpauses it; stop closes the device before letting go of the mixer.
 * The mixer must therefore outlive playback.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <SDL2/SDL.h>

namespace eng {

SdlAudioBackend::SdlAudioBackend(int outputRate, int bufferFrames) : rate_(outputRate), bufferFrames_(bufferFrames) {}

SdlAudioBackend::~SdlAudioBackend() { stop(); }

bool SdlAudioBackend::start(AudioMixer& mixer, std::string& error)
{
    // The audio subsystem is shut down again only if it was started here, so other users of it are
    // left alone.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(bufferFrames_);
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    // Set before the device runs, because the callback reads it on the audio thread.
    mixer_ = &mixer;
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts, so the rate the mixer was made for holds.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = std::string("SDL audio device: ") + SDL_GetError();
        mixer_ = nullptr;
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    // SDL opens devices paused; callbacks begin with this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::stop()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        device_ = 0;
    }
    mixer_ = nullptr;
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void SdlAudioBackend::callback(void* user, uint8_t* stream, int bytes)
{
    auto* self = static_cast<SdlAudioBackend*>(user);
    // A stereo frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    int frames = bytes / int(2 * sizeof(float));
    if (self->mixer_) self->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    else SDL_memset(stream, 0, size_t(bytes));
}

} // namespace eng
