#include "engine/platform/sdl/SdlDevices.h"

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace eng {

namespace {

// Key names are SDL's own in lower case, so "Space" becomes "space"; presses and releases both go
// through here and so agree.
std::string keyName(SDL_Keycode key)
{
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// SDL's finger ids are 64-bit; the input service keys touches by int.
int fingerId(SDL_FingerID id) { return int(uint32_t(id) ^ uint32_t(uint64_t(id) >> 32)); }

} // namespace

SdlDevices::SdlDevices(Engine& engine, SdlWindow& window) : engine_(engine), window_(window)
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        ownsControllers_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    SDL_AddEventWatch(&SdlDevices::watch, this);
    // Text fields copy and paste through the system's clipboard while the window is up.
    if (Platform* platform = engine_.system<Platform>()) platform->setClipboard(std::make_unique<SdlClipboard>());
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    // A desktop starts out as keyboard and mouse, a phone's browser as touch;
    // the first input of the other kind says otherwise.
    if (Input* input = engine_.system<Input>())
        input->setActiveDevice(host::touchFirst() ? InputDevice::Touch : InputDevice::KeyboardMouse);
#endif
}

int SdlDevices::watch(void* self, SDL_Event* e)
{
    // A hidden browser tab runs no further frame, so losing focus or being
    // hidden saves now, as the event is raised, rather than at the next poll.
    if (e->type != SDL_WINDOWEVENT) return 1;
    auto* devices = static_cast<SdlDevices*>(self);
    Platform* platform = devices->engine_.system<Platform>();
    if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST && platform) platform->focusChanged(false);
    else if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_HIDDEN)
        devices->engine_.flush();
    return 1;
}

int SdlDevices::mouseButtonNumber(int sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

SdlDevices::~SdlDevices()
{
    SDL_DelEventWatch(&SdlDevices::watch, this);
    if (Platform* platform = engine_.system<Platform>()) platform->setClipboard(nullptr);
    setRelativeMouse(false);
    if (textInput_) host::setTextInput(false);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (ownsControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlDevices::openController(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // The constructor's scan and an added event can both report the same pad. SDL counts opens, so
    // closing the extra one leaves the stored handle valid.
    if (controllers_.count(id)) SDL_GameControllerClose(pad);
    else controllers_[id] = pad;
}

void SdlDevices::setRelativeMouse(bool on)
{
    if (on == relative_) return;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0) return;
    relative_ = on;
    // A released cursor comes back in the middle, where the dialogs are.
    if (!on && (SDL_GetWindowFlags(window_.handle()) & SDL_WINDOW_INPUT_FOCUS)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.handle(), &w, &h);
        SDL_WarpMouseInWindow(window_.handle(), w / 2, h / 2);
    }
}

void SdlDevices::syncPointerCapture()
{
    const Input* input = engine_.system<Input>();
    const Platform* platform = engine_.system<Platform>();
    const bool focused = platform ? platform->hasFocus() : true;
    // A touch player's cursor stays where it is: it only hides once the mouse moves.
    setRelativeMouse(input && input->pointerCaptured() && input->activeDevice() != InputDevice::Touch && focused);
}

void SdlDevices::syncTextInput()
{
    UISystem* ui = engine_.system<UISystem>();
    bool want = ui && ui->wantsTextInput();
    if (want == textInput_) return;
    textInput_ = want;
    host::setTextInput(want);
}

void SdlDevices::poll()
{
    syncTextInput();
    const bool wasRelative = relative_;
    syncPointerCapture();
    // The desktop holds the pointer as soon as it is asked; the browser only
    // from a later click, so this frame's events came before it held.
    if (!relative_) pointerHeld_ = false;
    else if (!wasRelative) pointerHeld_ = host::pointerLocked();
    escapeSeen_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    const bool held = relative_ && host::pointerLocked();
    // Let go of while the game still wants it and the window has the focus:
    // the browser took the player's Escape for itself.
    Input* input = engine_.system<Input>();
    if (pointerHeld_ && !held && relative_ && !escapeSeen_ && input) {
        input->keyDown("escape");
        input->keyUp("escape");
    }
    pointerHeld_ = held;
}

bool SdlDevices::swallowsGrabClick(const SDL_Event& e)
{
    const unsigned bit = 1u << (e.button.button & 31);
    if (e.type == SDL_MOUSEBUTTONDOWN && relative_ && !pointerHeld_) {
        grabButtons_ |= bit;
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONUP && (grabButtons_ & bit)) {
        grabButtons_ &= ~bit;
        return true;
    }
    return false;
}

void SdlDevices::quit()
{
    if (Platform* p = engine_.system<Platform>()) {
        p->quit();
    } else {
        engine_.flush();
        engine_.requestQuit();
    }
}

void SdlDevices::windowEvent(const SDL_Event& e)
{
    Platform* platform = engine_.system<Platform>();
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        // Reported in drawable pixels, the same unit handle uses for pointer positions; on a
        // high-density display this can exceed the window size.
        if (platform) platform->setScreenSize(Vec2(float(window_.drawableWidth()), float(window_.drawableHeight())));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Frees the cursor even if the right button is still held, since its release may go to
        // another window.
        setRelativeMouse(false);
        if (platform) platform->focusChanged(false);
        else engine_.flush();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (platform) platform->focusChanged(true);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit();
        break;
    default:
        break;
    }
}

void SdlDevices::handle(const SDL_Event& e)
{
    Input* input = engine_.system<Input>();
    // Mouse positions arrive in window points; the engine works in drawable pixels, y up.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.handle(), &ww, &wh);
    float sx = float(window_.drawableWidth()) / float(std::max(ww, 1));
    float sy = float(window_.drawableHeight()) / float(std::max(wh, 1));
    auto toScreen = [&](int x, int y) { return Vec2(float(x) * sx, (float(wh) - float(y)) * sy); };

    switch (e.type) {
    case SDL_QUIT:
        quit();
        break;
    case SDL_WINDOWEVENT:
        windowEvent(e);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (Platform* p = engine_.system<Platform>()) p->pauseChanged(true);
        else engine_.flush();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (Platform* p = engine_.system<Platform>()) p->pauseChanged(false);
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) {
            if (input) input->keyRepeat(keyName(e.key.keysym.sym));
            break;
        }
        if (e.key.keysym.sym == SDLK_F11 ||
            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            window_.toggleFullscreen();
            if (Platform* p = engine_.system<Platform>()) p->setFullscreen(window_.fullscreen());
            break;
        }
        if (e.key.keysym.sym == SDLK_ESCAPE) escapeSeen_ = true;
        if (!input) break;
        if (e.key.keysym.sym == SDLK_AC_BACK) input->deviceNeutralKey("escape", true);
        else input->keyDown(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        if (!input) break;
        if (e.key.keysym.sym == SDLK_AC_BACK) input->deviceNeutralKey("escape", false);
        else input->keyUp(keyName(e.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        // Without an input method X11 hands over Latin-1 ("\xFC" for "ü"); the game types UTF-8.
        if (input) input->textInput(utf8::valid(e.text.text) ? std::string(e.text.text) : utf8::fromLatin1(e.text.text));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
        if (!input) break;
        // A pointer the game wants but the browser does not hold yet moves over the page, not the view.
        if (relative_ && !pointerHeld_) input->mouseMotion(toScreen(e.motion.x, e.motion.y), Vec2(0.0f, 0.0f));
        else input->mouseMotion(toScreen(e.motion.x, e.motion.y), Vec2(float(e.motion.xrel) * sx, -float(e.motion.yrel) * sy));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The click that makes the browser hold the pointer only takes it: no shot goes off.
        if (swallowsGrabClick(e)) break;
        const int button = mouseButtonNumber(e.button.button);
        if (input && button >= 0) {
            // A captured cursor stands still: only motion events say how far it went.
            if (!relative_) input->mouseMoveTo(toScreen(e.button.x, e.button.y));
            input->mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        if (input) input->scroll(float(e.wheel.x) * dir, float(e.wheel.y) * dir);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!input) break;
        Vec2 p(e.tfinger.x * float(window_.drawableWidth()), (1.0f - e.tfinger.y) * float(window_.drawableHeight()));
        int id = fingerId(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) input->touchBegin(id, p);
        else if (e.type == SDL_FINGERMOTION) input->touchMove(id, p);
        else input->touchEnd(id, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        openController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            controllers_.erase(it);
            if (input) input->releaseAll();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
        if (input && name) input->padButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
        if (input && name) input->padAxis(name, std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f));
        break;
    }
    default:
        break;
    }
}

} // namespace eng
