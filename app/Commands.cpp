/*
 * Builds the command line, parses it once and runs what was asked for. Options are bound to local
 * variables that parsing fills, and nothing is read from them before the parse has succeeded.
 * Three commands are then carried out here: scenario scripts, the offscreen picture, and the game
 * itself, windowed or headless; the others finish inside their parse callbacks. The picture and
 * the game go the same way: check the size, find the content folder, build the game, ask it for a
 * start problem, then load the first scene. Exit code 2 stands for a refused start, 3 for broken
 * content and 1 for a picture that was not written.
 */
#include "app/Commands.h"

#include "app/AutoplayCommand.h"
#include "app/CommandOptions.h"
#include "app/ContentOption.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "app/PrefsCommand.h"
#include "app/ScenarioRunner.h"
#include "app/ValidateCommand.h"
#include "app/WindowedDriver.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/ProgressKeys.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

// Options every way of starting the game shares.
struct StartOptions {
    std::string prefs;
    // The same default as GameOptions::seed, so a run without --seed matches a game built with
    // default options.
    uint64_t seed = 0x5EED;
    std::string ads = "none";
    // 0 means no direct start: the option's range begins at 1, so the command line cannot produce
    // it.
    int mission = 0;
    // Counted from 1 as the player types it; firstScene turns it into the 0-based level.
    int level = 1;
    int eventLevel = 0;
};

// The options keep references into o, so it must outlive the parse. Two commands may be given the
// same o, as the app and play are: whichever one gets the option fills it.
void addStartOptions(CLI::App& cmd, StartOptions& o)
{
    cmd.add_option("--prefs", o.prefs, "save data file (:memory: keeps nothing)");
    addSeedOption(cmd, o.seed);
    cmd.add_option("--ads", o.ads, "none (default) or test: placeholder ads")->check(CLI::IsMember({"none", "test"}));
    // Kept so that --level can require it and --event can rule it out; both are then refused by
    // the parser and firstScene never has to choose.
    auto* mission =
        cmd.add_option("--mission", o.mission, "start straight into campaign mission M (1-4)")->check(CLI::Range(1, 4));
    cmd.add_option("--level", o.level, "with --mission: level L (1-5)")->check(CLI::Range(1, 5))->needs(mission);
    cmd.add_option("--event", o.eventLevel, "start straight into event level E (1-5)")
        ->check(CLI::Range(1, 5))
        ->excludes(mission);
    addContentOption(cmd);
}

// The scene to open: the boot scene, or the mission scene for a direct start.
std::string firstScene(Game& game, const StartOptions& o)
{
    // The direct start is put into the save data before the caller loads the scene. --mission 2
    // --level 3 becomes mission 2, level index 2: missions stay 1-based while levels become
    // 0-based.
    if (o.mission > 0) {
        startCampaignLevel(game.prefs(), o.mission, o.level - 1);
        return "Gameplay";
    }
    // Event levels are 0-based inside the game, so --event 5 starts index 4.
    if (o.eventLevel > 0) {
        startEventLevel(game.prefs(), o.eventLevel - 1);
        return "Gameplay";
    }
    return "Boot";
}

// The game cannot go on: its content is broken (exit 3), or the scene is not in the build list (2).
int sceneFailed(const Game& game, const std::string& scene, bool windowed = false)
{
    // Game::loadScene returns false both for an unknown scene and for broken content. Asking for
    // the content problem first tells the two apart.
    if (const std::string problem = game.contentProblem(); !problem.empty()) {
        const std::string text = "The game's content is broken and cannot be played:\n" + problem;
        std::cerr << "tessmoor: " << text << "\n";
        if (windowed) tellThePlayer(text);
        return 3;
    }
    std::string names;
    for (const std::string& n : kBuildList) names += (names.empty() ? "" : ", ") + n;
    std::cerr << "tessmoor: no scene '" << scene << "' in the build list (" << names << ")\n";
    return 2;
}

// Leaves audioBackend null, which means silence; the windowed game adds its own backend
// afterwards.
GameOptions gameOptions(const StartOptions& o, std::filesystem::path content)
{
    GameOptions g;
    g.contentRoot = std::move(content);
    g.prefsPath = o.prefs;
    g.seed = o.seed;
    g.testAds = o.ads == "test";
    return g;
}

} // namespace

int tessmoorMain(int argc, char** argv)
{
    CLI::App app{"Tessmoor Sniper: a first-person sniper mission game.\n"
                 "Without a subcommand the game opens in a window (the same as `tessmoor play`)."};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "tessmoor " TESSMOOR_VERSION, "print the version and exit");

    StartOptions play;
    WindowOptions window;
    std::string windowSize = "1280x720";
    // -1 marks the option as not given, since the range check lets only 0 to 5 through.
    int quality = -1;
    bool headless = false;
    // 600 frames at 1/60 s are ten seconds of game time.
    int headlessFrames = 600;
    auto* playCmd = app.add_subcommand("play", "play the game in a window");
    // The app and play get the same options bound to the same variables, so `tessmoor --seed 5`
    // and `tessmoor play --seed 5` start the same game.
    for (CLI::App* cmd : {static_cast<CLI::App*>(&app), playCmd}) {
        addStartOptions(*cmd, play);
        cmd->add_option("--window", windowSize, "window size WxH");
        cmd->add_flag("--fullscreen", window.fullscreen, "full screen");
        cmd->add_option("--quality", quality, "quality level 0-5 (1 low, 4 high) for this run; the stored setting is kept")
            ->check(CLI::Range(0, 5));
        auto* headlessFlag = cmd->add_flag("--headless", headless, "run without a window (for smoke tests)");
        cmd->add_option("--frames", headlessFrames, "with --headless: frames to run at 1/60 s (1-1000000)")
            ->check(CLI::Range(1, 1000000))
            ->needs(headlessFlag);
        cmd->add_option("--exit-after-frames", window.probeFrames,
                        "quit after N frames, printing when the first was presented, the peak memory and the quality level")
            ->check(CLI::Range(1, 1000000));
        // The flag turns a setting off, so it needs a callback: a plain flag would store true.
        cmd->add_flag_callback("--unpaced", [&window] { window.paced = false; },
                               "draw frames as fast as they come where vsync does not hold them (measurements)");
    }

    ScenarioOptions scenario;
    std::vector<std::string> scripts;
    std::string ads = "none";
    auto* runCmd = app.add_subcommand("run", "run scenario scripts headless");
    runCmd->add_option("scripts", scripts, "scenario scripts (.scn)")->required()->check(CLI::ExistingFile);
    runCmd->add_option("--prefs", scenario.prefsPath, "save data file (default :memory:)");
    addSeedOption(*runCmd, scenario.seed);
    addFrameTimeOption(*runCmd, scenario.frameTime);
    runCmd->add_option("--ads", ads, "none or test")->check(CLI::IsMember({"none", "test"}));
    addContentOption(*runCmd);

    StartOptions shot;
    std::string scene = "Boot", outFile, shotSize = "1280x720";
    int shotFrames = 60;
    auto* shotCmd = app.add_subcommand("screenshot", "render a scene offscreen to a PNG");
    addStartOptions(*shotCmd, shot);
    shotCmd->add_option("--scene", scene, "Boot, MainMenu or Gameplay");
    shotCmd->add_option("--frames", shotFrames, "frames to run first (0-100000)")->check(CLI::Range(0, 100000));
    shotCmd->add_option("--out", outFile, "PNG file")->required();
    shotCmd->add_option("--window", shotSize, "picture size WxH");

    addAutoplayCommand(app);
    addPrefsCommand(app);
    addValidateCommand(app, registerAllTypes);

    // CLI11 also leaves parse by an exception for --help and --version; app.exit prints what is
    // due and gives 0 for those and an error code for a real mistake.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    // prefs, validate and autoplay did their work in their own callbacks.
    for (CLI::App* sub : app.get_subcommands())
        if (sub != playCmd && sub != runCmd && sub != shotCmd) return 0;

    if (*runCmd) {
        scenario.testAds = ads == "test";
        scenario.contentRoot = findContentFolder(requestedContent(*runCmd), std::cerr);
        if (scenario.contentRoot.empty()) return 2;
        // A store another game holds, or a file that is not one, is refused before any script runs.
        if (scenario.prefsPath != ":memory:") {
            // The probe lives only in this block, so it is destroyed before runScenarioFiles
            // starts.
            eng::PrefStore probe;
            if (!probe.Open(scenario.prefsPath, eng::PrefAccess::Given)) return 2;
        }
        return runScenarioFiles(scripts, scenario, std::cout, std::cerr);
    }
    if (*shotCmd) {
        int w = 0, h = 0;
        std::string error;
        // Checked before the game is built, so a mistyped size is refused without opening the save
        // data.
        if (!parseWindowSize("--window", shotSize, w, h, error)) {
            std::cerr << "tessmoor: screenshot: " << error << "\n";
            return 2;
        }
        std::filesystem::path content = findContentFolder(requestedContent(*shotCmd), std::cerr);
        if (content.empty()) return 2;
        Game game(gameOptions(shot, std::move(content)));
        if (!game.startProblem().empty()) return 2;  // the store has said why
        std::string first = firstScene(game, shot);
        // "Boot" here means that neither --mission nor --event was given. Only then does --scene
        // count; a direct start keeps Gameplay.
        if (first == "Boot") first = scene;
        if (!game.loadScene(first)) return sceneFailed(game, first);
        const bool written = renderOffscreenScreenshot(game.engine(), shotFrames, outFile, w, h);
        // Checked ahead of the result: even if a picture was written, broken content ends with 3.
        if (!game.contentProblem().empty()) return sceneFailed(game, first);  // a scene loaded on the way
        return written ? 0 : 1;
    }

    // The game itself.
    if (std::string error; !parseWindowSize("--window", windowSize, window.width, window.height, error)) {
        std::cerr << "tessmoor: " << error << "\n";
        return 2;
    }
    // Both the app and play carry these flags, and each counts its own uses. The count is needed
    // because the value cannot tell a typed 1280x720 from the default.
    CLI::App& given = *playCmd ? *playCmd : app;
    const bool sizeGiven = given.count("--window") > 0, modeGiven = given.count("--fullscreen") > 0;
    std::filesystem::path content = findContentFolder(requestedContent(*playCmd ? *playCmd : app), std::cerr);
    if (content.empty()) return 2;
    GameOptions options = gameOptions(play, std::move(content));
    // A headless run keeps the null backend and so opens no sound device.
    if (!headless) options.audioBackend = std::make_unique<eng::SdlAudioBackend>();
    // On the heap: in the browser the main loop outlives this call's stack.
    auto game = std::make_unique<Game>(std::move(options));
    if (!game->startProblem().empty()) {
        if (!headless) tellThePlayer(game->startProblem());  // stderr has it already
        return 2;
    }
    if (!headless && game->prefs().IsReadOnly()) tellThePlayer(game->prefs().Notice());
    // Must follow the constructor, which applies the stored display settings to the same quality
    // object.
    if (quality >= 0) game->engine().system<eng::Platform>()->quality().holdLevel(quality);
    const std::string first = firstScene(*game, play);
    if (!game->loadScene(first)) return sceneFailed(*game, first, !headless);
    if (headless) {
        // Every scene the frames load must build: a broken one is never run as an empty world.
        for (int frame = 0; frame < headlessFrames && !game->engine().quitRequested(); ++frame) {
            // One frame at a time, so that a quit request or broken content is noticed after the
            // frame that caused it.
            game->engine().runFrames(1);
            if (!game->contentProblem().empty()) return sceneFailed(*game, first);
        }
        return 0;
    }
    // From here on only the windowed game is left; the headless run has returned without these
    // host hooks.
    auto* platform = game->engine().system<eng::Platform>();
    platform->setUrlOpener(eng::host::urlOpener());
    platform->setReachabilityCheck(eng::host::reachability);
    game->prefs().SetWrittenListener(eng::host::saveDataWritten);
    eng::host::watchGame(game->engine());
    // The window opens as the player left it, unless the command line says
    // otherwise. In the browser the page sizes the canvas: a kept size (a
    // phone's earlier upright 412 wide) would draw the game squeezed into it.
    eng::PrefStore& prefs = game->prefs();
#if !defined(__EMSCRIPTEN__)
    // Replaces the 1280x720 default parsed above with the size kept in the save data.
    if (!sizeGiven) {
        window.width = Keys::WindowWidth.get(prefs);
        window.height = Keys::WindowHeight.get(prefs);
    }
    // The key is stored the other way round: 0 means full screen and 1, as written below, a
    // window.
    if (!modeGiven) window.fullscreen = Keys::FullScreen.get(prefs) == 0;
#endif
    // Captures the address of the store itself, which the game owns, and not the local reference;
    // the callback is used while the main loop runs.
    window.windowChanged = [store = &prefs](int width, int height, bool fullscreen) {
        Keys::WindowWidth.set(*store, width);
        Keys::WindowHeight.set(*store, height);
        Keys::FullScreen.set(*store, fullscreen ? 0 : 1);
    };
    return runWindowed(game->engine(), window);
}
