/*
 * Covers two services without a network: ads, which report their outcome through callbacks, and
 * analytics, which writes events to a file. Ad results are queued when an ad ends and handed over
 * by a later engine tick, so the tests step the engine between acting and checking. The analytics
 * test reads its file back as one JSON object per line.
 */
#include "engine/core/Engine.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <nlohmann/json.hpp>

// Even after Initialize the default mode offers nothing. A request is dropped without calling
// back, not answered with false, so callers cannot count on an answer when no ad is available.
TEST(AdService, DefaultBuildNeverHasAnAd)
{
    eng::TypeRegistry types;
    eng::Engine engine(types);
    auto& ads = engine.emplaceSystem<AdService>();
    ads.Initialize();
    bool called = false;
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo([&](bool) { called = true; });
    ads.completeShownAd();
    // Gives a queued callback three frames in which to arrive, so the check below means more than
    // that it was not called immediately.
    engine.runFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads.adShowing());
}

TEST(AdService, TestModeDeliversRewardOnTheMainLoopOnlyWhenCompleted)
{
    eng::TypeRegistry types;
    eng::Engine engine(types);
    auto& ads = engine.emplaceSystem<AdService>(AdMode::Test);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "nothing before Initialize";
    ads.Initialize();
    // Collects the outcomes in order, which shows a callback that ran twice as well as one that
    // did not run.
    std::vector<bool> results;
    ads.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(ads.adShowing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one ad at a time";
    ads.completeShownAd();
    EXPECT_TRUE(results.empty()) << "callbacks never run inside the call";
    engine.tick(1.0 / 60);
    ASSERT_EQ(results, std::vector<bool>{true});
    ads.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // Closing early still calls back, but with false, so the second entry records a video without
    // a reward.
    ads.closeShownAd();
    engine.tick(1.0 / 60);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The network fails while a video plays: it ends unrewarded and nothing loads until fill returns.
    ads.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    ads.setFill(false);
    EXPECT_FALSE(ads.adShowing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    // The failed video's result also waits for the tick, just as a normal ending does.
    engine.tick(1.0 / 60);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    // Ads become available again without a second Initialize.
    ads.setFill(true);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST(AnalyticsService, KeepsTextsExactlyAndAppendsJsonLines)
{
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("tessmoor-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "events.jsonl";
    // Events are appended, so a leftover file would push the line count above 2.
    std::filesystem::remove(file);
    {
        // The scope ends the service before the file is read, so whatever it still held has been
        // written out.
        AnalyticsService a(file);
        a.Initialize();
        a.ProgressionEvent(ProgressionStatus::Start, " Game Start  0Mission Started 2");
        a.LogEvent("Game Start  0Mission Started 2");
        EXPECT_TRUE(a.sent(" Game Start  0Mission Started 2"));
        EXPECT_TRUE(a.sent("Game Start  0Mission Started 2"));
        // One space fewer must not match: texts are compared exactly, including the leading space
        // and the double one.
        EXPECT_FALSE(a.sent("Game Start 0Mission Started 2"));
    }
    std::ifstream in(file);
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["text"], " Game Start  0Mission Started 2");
    EXPECT_EQ(lines[1]["type"], "event");
    EXPECT_TRUE(lines[1].contains("time"));
    std::filesystem::remove_all(dir);
}
