// The shipped content with one thing broken at a time: `tessmoor validate` names the file and the
// problem for every kind of content file, and the game itself refuses to play a broken scene
// instead of running an empty world.
#include "app/AutoplayCommand.h"
#include "app/GameSetup.h"
#include "app/ValidateCommand.h"
#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the file's bytes unchanged; a file that cannot be opened gives an empty string, not an
// error.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file (never writes through it: the copy must not touch the shipped content).
void writeFile(const fs::path& p, const std::string& bytes)
{
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << bytes;
}

// Changes the first match of an ECMAScript pattern and leaves later ones alone. Without a match
// the text comes back as it was, so a mutation built on a pattern that no longer fits the shipped
// file breaks nothing, and the check for exit code 1 then fails.
std::string replaced(std::string text, const std::string& pattern, const std::string& with)
{
    return std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
}

// A PNG whose header claims a picture of w x h (the rest is never reached).
std::string pngClaiming(uint32_t w, uint32_t h)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first: 5000 is 0x1388 and is written as 00 00 13
    // 88.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    // The last four bytes fill the place of the chunk's checksum; they are not computed.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

// The tests share one temporary copy of the content for the whole suite, so each test has to put
// back what it changed before the next one reads the copy.
class ContentMutationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path shipped = eng::ContentLibrary::defaultRoot();
        // mkdtemp overwrites the X characters in place, so it needs a writable string, which
        // afterwards holds the name of the new folder.
        std::string pattern = (fs::temp_directory_path() / "mutated-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The copy sits one level below the temporary folder. That leaves room beside it for the
        // kept originals, where validation of the copy does not meet them.
        root_ = fs::path(pattern) / "content";
        fs::create_directory(root_);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "tools") fs::copy(entry.path(), root_ / entry.path().filename(),
                                                            fs::copy_options::recursive);
    }
    static void TearDownTestSuite()
    {
        // With an error code the clean-up cannot throw when something in the folder resists
        // removal.
        std::error_code ec;
        fs::remove_all(root_.parent_path(), ec);
    }

    // Runs the validate command over the copy and puts its exit code on a line of its own before
    // the report. A test can therefore compare the first two characters with "0\n" or "1\n", and
    // compare two whole runs as strings.
    static std::string validateAll()
    {
        eng::TypeRegistry types;
        registerAllTypes(types);
        ValidateRequest request;
        request.contentDir = root_.string();
        request.buildList = kBuildList;
        // Naming the input map as required is what turns its absence into a reported problem; the
        // rows that delete it rely on this.
        request.requiredFiles = {{kInputMapFile, "the input map"}};
        std::ostringstream out;
        const int code = runValidateCommand(request, types, out);
        return std::to_string(code) + "\n" + out.str();
    }

    static fs::path root_;
};

fs::path ContentMutationTest::root_;

// One row of the table: what to break, how, and the words the report must then contain.
struct Mutation {
    const char* name;
    const char* file;                                 // under content/
    std::function<void(const fs::path&)> apply;       // given the file's path
    const char* says;                                 // in the report, after the file's name
};

TEST_F(ContentMutationTest, ValidateReportsEveryKindOfBrokenFile)
{
    // The untouched copy has to pass first, otherwise a failing run after a mutation would prove
    // nothing. The same string is the reference for the final comparison.
    const std::string clean = validateAll();
    ASSERT_EQ(clean.substr(0, 2), "0\n") << clean;

    // Builds an action that rewrites a file through an edit of its text. The edit is captured by
    // copy because the action runs later, from the table.
    const auto text = [](std::function<std::string(std::string)> edit) {
        return [edit](const fs::path& p) { writeFile(p, edit(readFile(p))); };
    };
    const auto bytes = [](std::string b) { return [b](const fs::path& p) { writeFile(p, b); }; };
    // Rows that edit text depend on the shipped wording, such as a pool with a count of 6. In the
    // row with the overlong image chunk the stated length is 0x7ffffff0, which is the 2147483632
    // its message must quote, while just two bytes of data follow.
    const Mutation mutations[] = {
        {"a scene whose root is an array", "scenes/Boot.json", bytes("[]"), "a scene file must hold"},
        {"a scene of the build list missing", "scenes/MainMenu.json", [](const fs::path& p) { fs::remove(p); },
         "scene 'MainMenu' of the build list has no file"},
        {"a folder in place of a scene", "scenes/MainMenu.json",
         [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, "is a folder, not a file"},
        {"a prefab whose root is not a prefab", "prefabs/mission/figures/" ,
         [](const fs::path& p) {
             for (const auto& e : fs::directory_iterator(p)) { writeFile(e.path(), R"({"scene": "X"})"); break; }
         },
         "a prefab file must hold"},
        {"a pool that would take all memory", "scenes/Gameplay.json",
         text([](std::string s) { return replaced(s, R"("count": 6)", R"("count": 100000000)"); }),
         "/count: 100000000 is out of range: the limit is 0 to 1000"},
        {"an animation of negative length", "animations/mission/BoatLeave.json",
         text([](std::string s) { return replaced(s, R"("length": [0-9.]+)", R"("length": -2)"); }),
         "/length: cannot be negative"},
        {"an animation key of the wrong shape", "animations/mission/BoatLeave.json",
         text([](std::string s) { return replaced(s, R"("keys": \[)", R"("keys": [[0, "a"], )"); }),
         "expected 4 numbers: the time, then the value"},
        {"an animator with an unknown default state", "animators/mission/Speedboat.json",
         text([](std::string s) { return replaced(s, R"("defaultState": "[^"]*")", R"("defaultState": "Nowhere")"); }),
         "/defaultState: no state named 'Nowhere'"},
        {"an input map without axes", "input/InputMap.json", bytes(R"({"axes": []})"), "/axes: no axes"},
        {"no input map", "input/InputMap.json", [](const fs::path& p) { fs::remove(p); },
         "input/InputMap.json: the input map has no file"},
        {"a folder in place of the input map", "input/InputMap.json",
         [](const fs::path& p) { fs::remove(p); fs::create_directory(p); },
         "input/InputMap.json: the input map is a folder, not a file"},
        {"an input map axis without a name", "input/InputMap.json",
         text([](std::string s) { return replaced(s, R"("name": "Horizontal")", R"("nom": "Horizontal")"); }),
         "unknown field"},
        {"a material with an absolute texture", "materials/mission/asphalt_16x1.json",
         text([](std::string s) { return replaced(s, R"("mainTexture": "[^"]*")", R"("mainTexture": "/etc/hostname")"); }),
         "/mainTexture: asset path '/etc/hostname' must be relative to content/ and stay inside it"},
        {"a material whose texture climbs out", "materials/mission/asphalt_16x1.json",
         text([](std::string s) { return replaced(s, R"("mainTexture": "[^"]*")", R"("mainTexture": "../../x")"); }),
         "must be relative to content/ and stay inside it"},
        {"a material naming no texture", "materials/mission/asphalt_16x1.json",
         text([](std::string s) { return replaced(s, R"("mainTexture": "[^"]*")", R"("mainTexture": "textures/nosuch")"); }),
         "/mainTexture: no texture 'textures/nosuch'"},
        {"a material field of the wrong type", "materials/mission/asphalt_16x1.json",
         text([](std::string s) { return replaced(s, R"("smoothness": [0-9.]+)", R"("smoothness": "shiny")"); }),
         "/smoothness: expected a number"},
        {"a garbage sound", "audio/alarm.ogg", bytes(std::string(300, 'x')), "audio/alarm.ogg: "},
        {"a sound cut short", "audio/heal.ogg", text([](std::string s) { return s.substr(0, 60); }), "audio/heal.ogg: "},
        {"a folder in place of a sound", "audio/heal.ogg", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); },
         "audio/heal.ogg: a folder where a file should be"},
        {"a garbage image", "materials/mission/tex/rust.png", bytes("garbage"), "not a PNG image"},
        {"an image claiming a huge picture", "materials/mission/tex/rust.png", bytes(pngClaiming(5000, 5000)),
         "5000x5000 pixels is larger than 4096x4096"},
        {"an image chunk longer than the file", "materials/mission/tex/rust.png",
         bytes(pngClaiming(8, 8) + std::string("\x7f\xff\xff\xf0IDAT\x78\x9c", 10)),
         "not a PNG image: its IDAT chunk of 2147483632 bytes runs past the end of the file"},
        {"a JSON syntax error", "materials/mission/asphalt_16x1.json", bytes("{\"color\": "), "syntax error"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        const fs::path target = root_ / m.file;
        // Keep what the mutation replaces, to put it back.
        const fs::path keep = root_.parent_path() / "kept";
        // The previous round left its original here, and copying onto an existing file would
        // throw.
        fs::remove_all(keep);
        // The recursive option lets the same call keep a single file or, for the prefab row, a
        // whole folder.
        fs::copy(target, keep, fs::copy_options::recursive);
        m.apply(target);

        const std::string report = validateAll();
        EXPECT_EQ(report.substr(0, 2), "1\n") << report;
        EXPECT_NE(report.find(m.says), std::string::npos) << report;

        // Some mutations leave a folder where a file was and others leave nothing. Removing the
        // whole target first covers both, since a missing path is no error here.
        fs::remove_all(target);
        fs::copy(keep, target, fs::copy_options::recursive);
    }
    // An equal report shows that each round restored its target.
    EXPECT_EQ(validateAll(), clean) << "the copy is whole again";
}

// Tries each broken scene twice, once by loading it directly and once through the autoplay bot,
// since both have to stop with the reason and not carry on.
TEST_F(ContentMutationTest, TheGameStopsOnABrokenSceneInsteadOfPlayingAnEmptyOne)
{
    const fs::path scene = root_ / "scenes/Gameplay.json";
    // Read before the first change; it is both the source of the damaged variants and the text
    // restored at the end.
    const std::string shipped = readFile(scene);
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not a scene", "[]", "scenes/Gameplay.json: not a scene or prefab file"},
        {"cut short", shipped.substr(0, shipped.size() / 2), "scenes/Gameplay.json: syntax error"},
        {"a pool past its limit", replaced(shipped, R"("count": 6)", R"("count": 100000000)"), "is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(scene, c.text);
        {
            // The inner block ends this game's life before the bot starts its own run on the same
            // content.
            GameOptions o;
            o.prefsPath = ":memory:";
            o.contentRoot = root_;
            Game game(std::move(o));
            EXPECT_FALSE(game.loadScene("Gameplay"));
            EXPECT_NE(game.contentProblem().find(c.says), std::string::npos) << game.contentProblem();
        }
        AutoplayOptions bot;
        bot.mission = 1;
        bot.level = 1;
        bot.contentRoot = root_;
        const AutoplayResult r = runAutoplay(bot, std::cerr);
        EXPECT_FALSE(r.finished);
        // Fatal on purpose, because the next check reads the first level's result.
        ASSERT_EQ(r.levels.size(), 1u);
        EXPECT_NE(r.levels[0].reason.find("broken content: "), std::string::npos) << r.levels[0].reason;
        // A bot that kept playing an empty world would run on, so the time limit separates an
        // early stop from a long wait.
        EXPECT_LT(r.wallSeconds, 30.0) << "no stall";
    }
    writeFile(scene, shipped);
}

} // namespace
