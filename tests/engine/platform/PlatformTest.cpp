/*
 * Tests opening links, quality levels, network reachability, and what focus loss, pause and quit
 * do to the rest of the engine. The platform tests share a fixture that registers the system in a
 * small engine; they swap its link opener for a real script or read back what the default one
 * recorded. Quality settings and the network classifier need no engine and are tested as plain
 * values.
 */
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandUrlOpener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingUrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class PlatformTest : public ::testing::Test {
protected:
    // types is declared before engine because engine is built from it: members are constructed in
    // declaration order and destroyed in reverse.
    PlatformTest() : engine(types) { platform = &engine.emplaceSystem<eng::Platform>(engine); }
    eng::TypeRegistry types;
    eng::Engine engine;
    eng::Platform* platform;
};

// A stand-in for xdg-open: writes how many arguments it got and the first one.
class FakeOpener {
public:
    FakeOpener()
    {
        std::string pattern = (fs::temp_directory_path() / "urlopener-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        script = dir / "fake-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run. Its first printf truncates argv and the second appends, so each run
        // replaces the previous record.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$(dirname \"$0\")/argv\"\n"
                                 "printf '%s' \"$1\" >> \"$(dirname \"$0\")/argv\"\n";
        chmod(script.c_str(), 0755);
    }
    ~FakeOpener()
    {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string recorded() const
    {
        std::ifstream in(dir / "argv");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    fs::path script;
};

TEST_F(PlatformTest, UrlReachesTheOpenerAsOneUnchangedArgument)
{
    FakeOpener fake;
    platform->setUrlOpener(std::make_unique<eng::CommandUrlOpener>(fake.script.string(), true));
    const std::string urls[] = {
        "https://example.com/a?b=1&c=2;touch PWNED $(touch PWNED) `touch PWNED` | tee PWNED > PWNED 'x' \"y\" \\",
        "mailto:support@example.com?subject=[Tessmoor][Player%20ID:7&body=Give%20Feedback",
        "market://details?id=com.tessmoor.sniper",
    };
    for (const std::string& url : urls) {
        ASSERT_TRUE(platform->openUrl(url)) << url;
        // The leading 1 shows that the URL was not split at its spaces, and the rest must match
        // byte for byte. The record is read as soon as openUrl returns, so the script must have
        // finished by then.
        EXPECT_EQ(fake.recorded(), "1\n" + url);
    }
    // A shell would have run the touch commands in the first URL and left this file in the working
    // folder.
    EXPECT_FALSE(fs::exists("PWNED"));
    EXPECT_FALSE(fs::exists(fake.dir / "PWNED"));
}

TEST_F(PlatformTest, OnlyWebMailAndStoreLinksAreOpened)
{
    struct Case {
        const char* url;
        const char* opened;  // nullptr: refused
    };
    // The scheme matches in either case and keeps its spelling, and a line break in a mail link
    // becomes %0A. Refused are other schemes, text before the scheme, a missing scheme and a
    // scheme with nothing after it.
    const Case cases[] = {
        {"https://example.com", "https://example.com"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=x", "market://details?id=x"},
        {"mailto:a@b.c?body=line\nbreak", "mailto:a@b.c?body=line%0Abreak"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"-n https://example.com", nullptr},
        {"example.com", nullptr},
        {"https:", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        auto* recorder = platform->recordedUrls();
        ASSERT_NE(recorder, nullptr);
        recorder->clear();
        eng::LogCapture log;
        bool ok = platform->openUrl(c.url);
        EXPECT_EQ(ok, c.opened != nullptr) << c.url;
        if (c.opened) {
            EXPECT_EQ(recorder->opened(), std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(recorder->opened().empty()) << c.url;
            EXPECT_NE(log.text().find("not opening link"), std::string::npos);
        }
    }
}

// The scheme is an allowed one, so false here comes from the program that could not be started,
// and the log has to name it.
TEST_F(PlatformTest, MissingOpenerProgramIsReported)
{
    platform->setUrlOpener(std::make_unique<eng::CommandUrlOpener>("/nonexistent/opener", true));
    eng::LogCapture log;
    EXPECT_FALSE(platform->openUrl("https://example.com"));
    EXPECT_NE(log.text().find("/nonexistent/opener"), std::string::npos);
}

TEST(QualitySettingsTest, LevelsAndShadows)
{
    eng::QualitySettings q;
    EXPECT_EQ(q.currentLevel(), eng::QualitySettings::kLow);
    EXPECT_STREQ(q.level(eng::QualitySettings::kLow).name, "Low");
    EXPECT_STREQ(q.level(eng::QualitySettings::kHigh).name, "High");
    for (int i = 1; i < q.levelCount(); ++i) {
        // Each level costs at least as much as the one below.
        EXPECT_GE(q.level(i).resolutionScale, q.level(i - 1).resolutionScale);
        EXPECT_GE(q.level(i).shadowDistance, q.level(i - 1).shadowDistance);
        EXPECT_GE(q.level(i).antiAliasing, q.level(i - 1).antiAliasing);
        EXPECT_EQ(q.levelIndex(q.level(i).name), i);
    }

    struct Case {
        int level;
        eng::ShadowQuality setting;
        int expectedLevel;
        eng::ShadowQuality drawn;
    };
    using S = eng::ShadowQuality;
    // What is drawn is the lower of the setting and what the level allows: level 1 turns All into
    // HardOnly and level 0 turns it into Disable. Levels out of range are clamped, -3 to 0 and 99
    // to 5.
    const Case cases[] = {
        {4, S::All, 4, S::All},        {4, S::Disable, 4, S::Disable}, {1, S::All, 1, S::HardOnly},
        {0, S::All, 0, S::Disable},    {-3, S::All, 0, S::Disable},    {99, S::HardOnly, 5, S::HardOnly},
    };
    for (const Case& c : cases) {
        q.setLevel(c.level);
        q.setShadows(c.setting);
        EXPECT_EQ(q.currentLevel(), c.expectedLevel);
        EXPECT_EQ(q.effectiveShadows(), c.drawn) << c.level;
    }
    // The level and the shadow setting are independent.
    q.setShadows(S::Disable);
    q.setLevel(4);
    EXPECT_FALSE(q.shadowsEnabled());
}

TEST(NetworkStatusTest, ReachableOnlyThroughAnInterfaceThatIsUpWithAnAddress)
{
    using R = eng::NetworkReachability;
    auto iface = [](bool up, bool loopback, bool address) {
        eng::NetworkInterface i;
        i.name = "if";
        i.up = up;
        i.loopback = loopback;
        i.hasAddress = address;
        return i;
    };
    struct Case {
        std::vector<eng::NetworkInterface> interfaces;
        R expected;
    };
    // An interface counts only if it is up, has an address and is not loopback. The last row puts
    // loopback first, so classify must look past it.
    const Case cases[] = {
        {{}, R::NotReachable},
        {{iface(true, true, true)}, R::NotReachable},                 // loopback only
        {{iface(false, false, true)}, R::NotReachable},               // down
        {{iface(true, false, false)}, R::NotReachable},               // no address yet
        {{iface(true, true, true), iface(true, false, true)}, R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::NetworkStatus::classify(c.interfaces), c.expected);
    // The real check runs and gives one of the answers; the override pins it.
    eng::NetworkStatus::check();
}

class FlushCounter : public eng::EngineSystem {
public:
    int flushes = 0;
    void flush() override { ++flushes; }
};

TEST_F(PlatformTest, QuitFocusLossAndPauseSaveAndLetGoOfInput)
{
    auto& flushes = engine.emplaceSystem<FlushCounter>();
    auto& input = engine.emplaceSystem<eng::Input>(engine.time());
    input.keyDown("w");
    engine.runFrames(1);

    platform->focusChanged(false);
    EXPECT_EQ(flushes.flushes, 1);
    // No keyUp was sent, so only the focus loss can have released the key.
    engine.runFrames(1);
    EXPECT_FALSE(input.getKey("w"));
    platform->focusChanged(false);  // no change, nothing to do
    platform->pauseChanged(true);
    EXPECT_EQ(flushes.flushes, 2);

    input.keyDown("escape");
    engine.runFrames(1);
    // backPressed is true just for the frame in which escape goes down; the key is not released
    // here, yet the next frame reads false.
    EXPECT_TRUE(platform->backPressed());
    engine.runFrames(1);
    EXPECT_FALSE(platform->backPressed());

    EXPECT_FALSE(engine.quitRequested());
    platform->quit();
    EXPECT_TRUE(engine.quitRequested());
    // One flush each for the focus loss, the pause and the quit; the repeated focus loss added
    // none.
    EXPECT_EQ(flushes.flushes, 3);

    platform->setReachabilityOverride(eng::NetworkReachability::NotReachable);
    EXPECT_EQ(platform->reachability(), eng::NetworkReachability::NotReachable);
}

} // namespace
