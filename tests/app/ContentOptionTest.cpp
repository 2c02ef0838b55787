// `--content DIR` through the real executable: every subcommand takes it,
// before or after the subcommand's name, and the game runs on that folder.
#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string output;   // standard output and error
};

Outcome tessmoor(const std::string& args)
{
    Outcome r;
    FILE* pipe = popen((std::string(TESSMOOR_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ContentOptionTest : public ::testing::Test {
protected:
    ContentOptionTest() : dir(fs::temp_directory_path() / ("tessmoor-content-" + std::to_string(std::random_device{}())))
    {
        // A content folder of one boot scene holding one marker object, and the input map no game
        // starts without.
        fs::create_directories(dir / "fixture" / "scenes");
        fs::create_directories(dir / "fixture" / "input");
        fs::copy_file(eng::ContentLibrary::defaultRoot() / "input" / "InputMap.json",
                      dir / "fixture" / "input" / "InputMap.json");
        std::ofstream(dir / "fixture" / "scenes" / "Boot.json") << R"({"scene": "Boot", "objects": [{"name": "FixtureMarker"}]})";
        std::ofstream(dir / "marker.scn") << "start Boot\nexpect active FixtureMarker true\n";
    }
    ~ContentOptionTest() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
};

} // namespace

TEST_F(ContentOptionTest, EverySubcommandRefusesAFolderWithoutContentAndSaysWhy)
{
    const std::string missing = (dir / "missing").string();
    const std::string script = (dir / "marker.scn").string();
    const std::vector<std::string> commands = {
        "--headless --frames 1 --prefs :memory: --content " + missing,
        "play --headless --frames 1 --prefs :memory: --content " + missing,
        "run " + script + " --content " + missing,
        "autoplay --mission 1 --level 1 --content " + missing,
        "screenshot --out " + (dir / "shot.png").string() + " --content " + missing,
        "prefs list --prefs :memory: --content " + missing,
        "validate --content " + missing,
        "--content " + missing + " autoplay --mission 1 --level 1",
        "--content " + missing + " run " + script,
    };
    for (const std::string& args : commands) {
        SCOPED_TRACE(args);
        const Outcome r = tessmoor(args);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("no game content in '" + missing + "': it does not exist"), std::string::npos)
            << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(ContentOptionTest, TheNamedFolderIsTheOneTheGameRunsOn)
{
    const std::string fixture = (dir / "fixture").string();
    const std::string script = (dir / "marker.scn").string();

    const Outcome onFixture = tessmoor("run " + script + " --content " + fixture);
    EXPECT_EQ(onFixture.code, 0) << onFixture.output;
    EXPECT_NE(onFixture.output.find("1 passed, 0 failed"), std::string::npos) << onFixture.output;
    const Outcome before = tessmoor("--content " + fixture + " run " + script);
    EXPECT_EQ(before.code, 0) << before.output;
    // The game's own boot scene has no such object.
    EXPECT_EQ(tessmoor("run " + script).code, 1);

    // Its one scene checks out; the scenes of the build list it lacks are named.
    const Outcome validate = tessmoor("validate --content " + fixture);
    EXPECT_EQ(validate.code, 1) << validate.output;
    EXPECT_NE(validate.output.find("scenes/MainMenu.json: scene 'MainMenu' of the build list has no file"),
              std::string::npos)
        << validate.output;
    EXPECT_NE(validate.output.find("validate: 2 files (1 scenes, 0 prefabs, 1 input map, 0 other), 1 objects: 2 errors"),
              std::string::npos)
        << validate.output;

    // The fixture has no mission scene, so the bot has no level to win.
    EXPECT_EQ(tessmoor("autoplay --mission 1 --level 1 --content " + fixture).code, 1);
}

TEST(VersionOption, PrintsTheVersion)
{
    const Outcome r = tessmoor("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, "tessmoor " TESSMOOR_VERSION "\n");
}
