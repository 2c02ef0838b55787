// Bad values on the real command line: each one is refused with a message that names it and a
// non-zero exit, within seconds (no value may make a run endless), or taken at its plain meaning.
#include "engine/content/ContentLibrary.h"
#include "engine/platform/FramePacer.h"
#include "render/GlTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;       // exit code; -1 when killed
    bool timedOut = false;
    std::string output;  // standard output and error together
};

// Runs the executable with these arguments (no shell in between), the environment changed as
// given ("NAME=value" sets, "NAME" removes), and kills it after `seconds`.
Outcome runTessmoor(const std::vector<std::string>& args, const std::vector<std::string>& envChanges, int seconds)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& change : envChanges) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    std::vector<char*> argv{const_cast<char*>(TESSMOOR_BINARY)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    Outcome r;
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        const ssize_t got = read(out[0], buf, sizeof buf);
        if (got <= 0) break;
        r.output.append(buf, size_t(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cmdline-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "wait.scn") << "wait 1\n";
        std::ofstream(dir_ / "notes.txt") << "not a store\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string at(const char* name) const { return (dir_ / name).string(); }
    std::vector<std::string> dataHere() const { return {"TESSMOOR_DATA_DIR=" + (dir_ / "data").string()}; }

    fs::path dir_;
};

TEST_F(CommandLineTest, BadValuesAreRefusedWithTheirRange)
{
    const std::string script = at("wait.scn");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"autoplay", "--mission", "1", "--level", "1", "--frame-time", "nan"}, "'nan' is not a frame time from 0.001 to 1/3"},
        {{"autoplay", "--event", "1", "--frame-time", "1e-9"}, "is not a frame time"},
        {{"run", script, "--frame-time", "nan"}, "is not a frame time"},
        {{"run", script, "--frame-time", "inf"}, "is not a frame time"},
        {{"run", script, "--frame-time", "0.5"}, "is not a frame time"},
        {{"run", script, "--frame-time", "1/60"}, "is not a frame time"},
        {{"play", "--headless", "--level", "3"}, "--level requires --mission"},
        {{"play", "--headless", "--mission", "1", "--event", "1"}, "excludes"},
        {{"screenshot", "--event", "2", "--mission", "1", "--out", "x.png"}, "excludes"},
        {{"play", "--headless", "--seed", "-1"}, "'-1' is not a seed"},
        {{"autoplay", "--event", "1", "--seed", "1e3"}, "'1e3' is not a seed"},
        {{"run", script, "--seed", "18446744073709551616"}, "is not a seed"},
        {{"play", "--headless", "--frames", "0"}, "--frames"},
        {{"play", "--frames", "10"}, "--frames requires --headless"},
        {{"screenshot", "--frames", "1e9", "--out", "x.png"}, "--frames"},
        {{"play", "--window", "16384x16384"}, "each side from 64 to 8192"},
        {{"screenshot", "--window", "800x600x", "--out", "x.png"}, "must be WxH"},
        {{"play", "--headless", "--prefs", at("notes.txt")}, "is not a save file"},
        {{"run", script, "--prefs", at("notes.txt")}, "is not a save file"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Outcome r = runTessmoor(c.args, dataHere(), 60);
        EXPECT_FALSE(r.timedOut);
        EXPECT_NE(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    std::ifstream notes(dir_ / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "not a store\n");
}

TEST_F(CommandLineTest, ValuesThatLookLikeFlagsOrUrisKeepTheirPlainMeaning)
{
    const std::string store = at("s.sqlite");
    Outcome r = runTessmoor({"prefs", "--prefs", store, "set", "Name", "-abc"}, dataHere(), 30);
    EXPECT_EQ(r.code, 0) << r.output;
    r = runTessmoor({"prefs", "get", "Name", "--prefs", store}, dataHere(), 30);
    EXPECT_EQ(r.output, "-abc\n");

    // An SQLite URI is a file name like any other: here, one in a folder that does not exist.
    r = runTessmoor({"prefs", "--prefs", "file:" + store + "?mode=memory", "set", "UserCash", "5"}, dataHere(), 30);
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("there is no folder 'file:"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, PicturesThatCannotBeShownOrWrittenFail)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    Outcome r = runTessmoor({"screenshot", "--prefs", ":memory:", "--frames", "1", "--out", "/dev/full"}, dataHere(), 60);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write /dev/full: No space left on device"), std::string::npos) << r.output;

    r = runTessmoor({"play", "--prefs", ":memory:"},
                    {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy"}, 60);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, AutoplayJsonIsTheWholeOutput)
{
    // Read as a program reads it, both streams together: nothing but the report,
    // not even the mission's developer line at the end of the tally.
    Outcome r = runTessmoor({"autoplay", "--mission", "1", "--level", "1", "--json", "--prefs", ":memory:"}, dataHere(), 120);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("EveryThing Done"), std::string::npos) << r.output;
    const nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_TRUE(report.contains("levels"));
}

// The window opens as the player left it: its size and full screen are kept
// between runs, and a size or mode on the command line wins over what was kept.
TEST_F(CommandLineTest, TheWindowOpensAsItWasLeft)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    const std::string store = at("window.sqlite");
    auto kept = [&](const char* key) {
        const Outcome r = runTessmoor({"prefs", "get", key, "--prefs", store}, dataHere(), 30);
        return r.output.substr(0, r.output.find('\n'));
    };
    const struct {
        std::vector<std::string> args;
        const char *width, *height, *fullScreen;  // as kept after the run
    } runs[] = {
        {{"--window", "900x500"}, "900", "500", "1"},
        {{}, "900", "500", "1"},
        {{"--fullscreen"}, "900", "500", "0"},
        {{}, "900", "500", "0"},
        {{"--window", "1024x600"}, "1024", "600", "0"},
    };
    for (const auto& run : runs) {
        std::vector<std::string> args{"play", "--prefs", store, "--exit-after-frames", "2"};
        args.insert(args.end(), run.args.begin(), run.args.end());
        const Outcome r = runTessmoor(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, 60);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(kept("WindowWidth"), run.width);
        EXPECT_EQ(kept("WindowHeight"), run.height);
        EXPECT_EQ(kept("FullScreen"), run.fullScreen);
    }
}

// --quality draws that run at the level asked for, though the mission's settings
// panel re-applies the stored graphics setting as the level starts, and leaves
// the stored setting for the next run.
TEST_F(CommandLineTest, QualityOnTheCommandLineWinsForThatRunOnly)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    const std::string store = at("quality.sqlite");
    ASSERT_EQ(runTessmoor({"prefs", "set", "Graphics", "1", "--prefs", store}, dataHere(), 30).code, 0);
    const struct {
        std::vector<std::string> args;
        const char* drawn;
    } runs[] = {
        {{"--quality", "2"}, "quality-level 2"},
        {{"--quality", "0"}, "quality-level 0"},
        {{"--quality", "1"}, "quality-level 1"},
        {{}, "quality-level 4"},  // the stored high setting
    };
    for (const auto& run : runs) {
        std::vector<std::string> args{"play", "--prefs", store, "--event", "1", "--exit-after-frames", "20"};
        args.insert(args.end(), run.args.begin(), run.args.end());
        const Outcome r = runTessmoor(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, 60);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(run.drawn), std::string::npos) << run.drawn << "\n" << r.output;
        const Outcome kept = runTessmoor({"prefs", "get", "Graphics", "--prefs", store}, dataHere(), 30);
        EXPECT_EQ(kept.output.substr(0, kept.output.find('\n')), "1");
    }
}

// The offscreen driver's swap never waits for a display, as Xvfb's does not:
// the window's loop then keeps to the refresh rate (unknown there: 60 Hz) rather
// than drawing as fast as it can, unless told --unpaced.
TEST_F(CommandLineTest, TheWindowedLoopKeepsToTheRefreshWhereTheSwapDoesNotWait)
{
    if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
    const std::string store = at("paced.sqlite");
    const int frames = 120;
    for (const bool paced : {true, false}) {
        std::vector<std::string> args{"play", "--prefs", store, "--exit-after-frames", std::to_string(frames)};
        if (!paced) args.push_back("--unpaced");
        const auto start = std::chrono::steady_clock::now();
        const Outcome r = runTessmoor(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, 60);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(paced ? "paced-hz 60" : "paced-hz 0"), std::string::npos) << r.output;
        // The driver grants vsync, so the first frames find out that it does not hold them; the rest keep to 60 Hz.
        if (paced) EXPECT_GE(seconds, double(frames - 1 - eng::FramePacer::kMeasuredFrames) / 60.0 * 0.95);
    }
}

TEST_F(CommandLineTest, BrokenContentStopsEveryWayOfPlaying)
{
    // A copy of the content whose menu scene is broken: the boot scene loads it after its splash.
    const fs::path content = dir_ / "content";
    fs::create_directory(content);
    for (const auto& entry : fs::directory_iterator(eng::ContentLibrary::defaultRoot()))
        if (entry.path().filename() != "tools")
            fs::copy(entry.path(), content / entry.path().filename(), fs::copy_options::recursive);
    fs::remove(content / "scenes/MainMenu.json");
    std::ofstream(content / "scenes/MainMenu.json") << "{\"scene\": \"MainMenu\", \"objects\": [{\"components\": [{\"type\": \"Nope\"}]}]}";

    const std::string c = content.string();
    const struct {
        std::vector<std::string> args;
        bool needsWindow;
    } cases[] = {
        {{"play", "--headless", "--frames", "2000", "--prefs", ":memory:", "--content", c}, false},
        {{"screenshot", "--scene", "MainMenu", "--frames", "1", "--out", at("x.png"), "--prefs", ":memory:", "--content", c},
         true},
        {{"play", "--prefs", ":memory:", "--content", c}, true},  // offscreen, as asked for
        // A script that expects nothing would pass on the empty world the scene leaves.
        {{"run", at("boot.scn"), "--content", c}, false},
    };
    std::ofstream(dir_ / "boot.scn") << "start Boot\nwait 10\nwait 10\n";
    for (const auto& k : cases) {
        std::string line;
        for (const std::string& a : k.args) line += a + " ";
        SCOPED_TRACE(line);
        if (k.needsWindow && gltest::sanitizerSkipReason()) continue;
        const Outcome r = runTessmoor(k.args, dataHere(), 60);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.code, 3) << r.output;
        EXPECT_NE(r.output.find("scenes/MainMenu.json: /objects/0/components/0/type: unknown component type 'Nope'"),
                  std::string::npos)
            << r.output;
    }
    EXPECT_FALSE(fs::exists(at("x.png")));
}

}  // namespace
