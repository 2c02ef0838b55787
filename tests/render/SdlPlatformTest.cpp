// The SDL device layer against real SDL events (offscreen video driver) and
// the SDL audio backend against SDL's dummy audio driver.
#include "app/GameSetup.h"
#include "app/WindowedDriver.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlDevices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "tests/render/DemoTown.h"
#include "tests/render/GlTestSupport.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// Feeds made-up SDL events through the real SDL queue and checks what comes out on the engine
// side. In the fixture tests an event is pushed, poll() hands it to the engine, and a frame is run
// before Input is read. The fixture gives each test a fresh engine, hidden window and device
// layer. The later tests build their own setup around a whole game, an audio mixer or an offscreen
// render. A machine without a usable window, audio device or OpenGL context skips the tests that
// need it instead of failing them.
class SdlDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
        // A driver chosen in the environment wins. The hint must be set before open(), because SDL
        // picks its driver when video starts.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        eng::SdlWindow::Config config;
        config.width = 320;
        config.height = 200;
        config.hidden = true;
        std::string error;
        window_ = eng::SdlWindow::open(config, &error);
        // A skip in SetUp also keeps the test body from running, so the bodies can use window_ and
        // devices_ without null checks.
        if (!window_) GTEST_SKIP() << "no SDL window: " << error;
        engine_.emplaceSystem<eng::Input>(engine_.time());
        engine_.emplaceSystem<eng::Platform>(engine_);
        devices_ = std::make_unique<eng::SdlDevices>(engine_, *window_);
        // Opening a window can queue events of its own, such as focus or size changes. They are
        // dropped so that the first poll() sees what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so a test may change and push the same struct again.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    eng::Input& input() { return *engine_.system<eng::Input>(); }

    // Members are destroyed in reverse order: devices_ goes before the window and engine it was
    // built from, and types_ outlives the engine.
    eng::TypeRegistry types_;
    eng::Engine engine_{types_};
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::SdlDevices> devices_;
};

TEST_F(SdlDevicesTest, KeysMouseAndPadReachTheInputService)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    push(key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 10;
    button.button.y = 50;  // from the top in SDL, from the bottom in the engine
    push(button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = -32767;
    push(axis);
    devices_->poll();
    engine_.runFrames(1);
    EXPECT_TRUE(input().getKeyDown("space"));
    EXPECT_TRUE(input().getMouseButtonDown(0));
    // Window units are scaled to drawable pixels: x stays 10 with a drawable 320 wide and becomes
    // 20 with one 640 wide.
    EXPECT_FLOAT_EQ(input().mousePosition().x, 10.0f * float(window_->drawableWidth()) / 320.0f);
    // 50 from the top of a 200 high window is 150 from the bottom; without the flip it would stay
    // 50 and fail here at scale 1.
    EXPECT_GT(input().mousePosition().y, 100.0f);
    EXPECT_FLOAT_EQ(input().getPadAxis("leftx"), -1.0f);

    SDL_Event up = key;
    up.type = SDL_KEYUP;
    push(up);
    devices_->poll();
    engine_.runFrames(1);
    EXPECT_TRUE(input().getKeyUp("space"));
}

TEST_F(SdlDevicesTest, FocusLossLetsGoOfKeysAndClosingQuits)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    push(key);
    devices_->poll();
    engine_.runFrames(1);
    // Asserted, because the release check below would pass for nothing if the key had never been
    // down.
    ASSERT_TRUE(input().getKey("w"));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is pushed, so the release has to come from the focus loss itself.
    push(focus);
    devices_->poll();
    engine_.runFrames(1);
    EXPECT_FALSE(engine_.system<eng::Platform>()->hasFocus());
    EXPECT_FALSE(input().getKey("w")) << "a held key outlives the lost focus";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    devices_->poll();
    EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(SdlDevicesTest, F11AndAltEnterToggleFullScreenAndAResizeReachesThePlatform)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    push(key);
    devices_->poll();
    EXPECT_TRUE(window_->fullscreen());
    key.key.keysym.sym = SDLK_RETURN;
    // The modifier travels inside the key event, so no separate Alt press is needed.
    key.key.keysym.mod = KMOD_LALT;
    push(key);
    devices_->poll();
    EXPECT_FALSE(window_->fullscreen());
    engine_.runFrames(1);
    EXPECT_FALSE(input().getKey("return")) << "the toggle is the window's, not the game's";

    SDL_SetWindowSize(window_->handle(), 400, 240);
    // data1 and data2 stay 0, so the size expected below cannot come from this event.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(resized);
    devices_->poll();
    eng::Vec2 size = engine_.system<eng::Platform>()->screenSize();
    EXPECT_EQ(size, eng::Vec2(float(window_->drawableWidth()), float(window_->drawableHeight())));
    EXPECT_EQ(size.x, 400.0f);
}

TEST(SdlWindowCloseTest, ClosingTheWindowOfTheRealGameWritesTheSaveData)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    eng::SdlWindow::Config config;
    config.width = 320;
    config.height = 200;
    config.hidden = true;
    std::string error;
    auto window = eng::SdlWindow::open(config, &error);
    if (!window) GTEST_SKIP() << "no SDL window: " << error;
    auto path = std::filesystem::path(::testing::TempDir()) / "tessmoor_close_prefs.db";
    // A file left by an earlier run could already hold 4321 and hide a missing write.
    std::filesystem::remove(path);
    GameOptions options;
    options.prefsPath = path.string();
    options.writeAnalytics = false;
    Game game(std::move(options));
    eng::SdlDevices devices(game.engine(), *window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game.prefs().SetInt("UserCash", 4321);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->handle());
    SDL_PushEvent(&close);
    devices.poll();
    EXPECT_TRUE(game.engine().quitRequested());

    // Read by another store while the game still runs: only the close can have written it.
    eng::PrefStore reader;
    ASSERT_TRUE(reader.Open(path.string(), eng::PrefAccess::Read));
    // The fallback of 0 differs from the stored value, so a missing key fails too.
    EXPECT_EQ(reader.GetInt("UserCash", 0), 4321);
}

TEST(SdlAudioBackendTest, TheClockCountsWhatTheDeviceRendered)
{
    if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    eng::AudioMixer mixer(48000);
    eng::SdlAudioBackend backend(48000, 512);
    std::string error;
    if (!backend.start(mixer, error)) GTEST_SKIP() << error;
    // 4800 frames are 0.1 s at 48000 Hz, reached with the tenth buffer (10 * 512 = 5120). The
    // deadline keeps a stalled device from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (mixer.renderedFrames() < 4800 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend.stop();
    int64_t rendered = mixer.renderedFrames();
    EXPECT_GE(rendered, 4800) << "the device did not pull";
    EXPECT_EQ(rendered % 512, 0) << "whole buffers only";
    // 50 ms is 2400 frames, time for four more buffers if the device were still pulling.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.renderedFrames(), rendered) << "mixing went on after stop";
}

TEST(WindowedDriverTest, OffscreenScreenshotWritesThePng)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    eng::TypeRegistry types;
    eng::registerGraphicsTypes(types);
    eng::registerUITypes(types);
    eng::Engine engine(types);
    engine.emplaceSystem<eng::Input>(engine.time());
    engine.emplaceSystem<eng::Platform>(engine);
    engine.emplaceSystem<eng::UISystem>(engine);
    demo::buildTown(engine);
    auto path = std::filesystem::path(::testing::TempDir()) / "tessmoor_driver_shot.png";
    // Removed first so that an old picture cannot satisfy the size check; file_size() throws if no
    // new one was written.
    std::filesystem::remove(path);
    if (!renderOffscreenScreenshot(engine, 3, path.string(), 320, 180)) GTEST_SKIP() << "no OpenGL context";
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // Exactly the 3 requested frames may run, so taking the picture must not advance the engine
    // further.
    EXPECT_EQ(engine.time().frameCount(), 3);
}

} // namespace
