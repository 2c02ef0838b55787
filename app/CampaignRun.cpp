/*
 * Plays the stages in unlock order, from the boot scene through menu, level and completion dialog
 * back to the menu. The first playCampaign() builds a Game from the options and hands it to the
 * second, which runs the loop with an AutoplayBot for the level and a MenuPilot for the menu. Each
 * stage must end with the menu showing again, since the next one is deployed from there. A failed
 * step ends the run with a stopReason and the reports gathered so far; with keepGoing, a lost
 * level is instead unlocked straight in the preferences.
 */
#include "app/CampaignRun.h"

#include "app/GameSetup.h"
#include "app/MenuPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/mission/GameplayScript.h"
#include "game/progress/ProgressKeys.h"

#include <ostream>

namespace {

constexpr int kCampaignLevels = 20;
constexpr int kEventLevels = 5;

struct Stage {
    bool event;
    int mission;  // campaign: 1 to 4
    int level;    // level index, or the event index
};

// The campaign unlocks across the four operations in turn: global k is
// mission (k - 1) mod 4 + 1, level index (k - 1) / 4. The event levels follow.
std::vector<Stage> newPlayerOrder()
{
    // For example k = 6 gives mission 5 % 4 + 1 = 2 and level 5 / 4 = 1, "RESCUE 1"; k = 20 gives
    // mission 4, level 4. Event stages carry mission 1, as MissionRules::mission() has it for
    // events.
    std::vector<Stage> out;
    for (int k = 1; k <= kCampaignLevels; ++k) out.push_back({false, (k - 1) % 4 + 1, (k - 1) / 4});
    for (int e = 0; e < kEventLevels; ++e) out.push_back({true, 1, e});
    return out;
}

// Spells titles the way MissionRules::title() does, so a report named here reads like one named
// from the briefing.
std::string titleOf(const Stage& s)
{
    static const char* const kCodes[] = {"AWP", "RESCUE", "COVERT", "TACTICAL"};
    return s.event ? "Event " + std::to_string(s.level) : std::string(kCodes[s.mission - 1]) + " " + std::to_string(s.level);
}

// After Restart the mission scene loads again behind the loading screen.
bool waitForFreshMission(AutoplayBot& bot, eng::Engine& e)
{
    // The reference to the old script is taken before waiting. Until that object is gone the scene
    // may still be the finished one, which has the same name and a script of its own, so name and
    // script alone would pass too early.
    eng::Ref<GameplayScript> old = e.findObjectOfType<GameplayScript>();
    return bot.runUntil(
        [&] { return !old && e.activeScene().name() == "Gameplay" && e.findObjectOfType<GameplayScript>(); }, 60.0);
}

// What the completion dialog stores for the frontier level (the campaign
// frontier and the next mission, or the next event level).
void unlockAfter(eng::PrefStore& p, const Stage& s)
{
    if (s.event) {
        // Only the frontier event moves the counter: with the counter at 2, event 2 raises it to
        // 3. The last event, index 4, leaves it as it is.
        if (Keys::EventtotalLevels.get(p) == s.level && s.level <= 3) Keys::EventtotalLevels.set(p, s.level + 1);
        return;
    }
    const int next = s.mission == 4 ? 1 : s.mission + 1;
    Keys::MissionNext.set(p, next);
    Keys::MissionSelected.set(p, next);
    const int t = Keys::totalLevels.get(p);
    // The sum is the level's place in the unlock order, the reverse of newPlayerOrder(): mission
    // 3, level 2 is number 11, so a counter at 11 becomes 12. A level behind the frontier changes
    // nothing, and the counter stops at 20.
    if (t == s.mission + 4 * s.level && t < 20) Keys::totalLevels.set(p, t + 1);
}

} // namespace

AutoplayResult playCampaign(const AutoplayOptions& options, std::ostream& log)
{
    GameOptions g;
    g.prefsPath = options.prefsPath;
    g.seed = options.seed;
    g.writeAnalytics = false;
    g.contentRoot = options.contentRoot;
    Game game(std::move(g));
    // Checked before the preferences are touched; the caller gets the problem as the stopReason
    // and no level reports.
    if (!game.startProblem().empty()) {
        AutoplayResult refused;
        refused.stopReason = game.startProblem();
        return refused;
    }
    chooseMarksmanship(game.prefs(), options);
    return playCampaign(game, options, log);
}

AutoplayResult playCampaign(Game& game, const AutoplayOptions& options, std::ostream& log)
{
    AutoplayResult result;
    BotOptions b;
    b.frameTime = options.frameTime;
    if (options.verbose) b.log = &log;
    b.trace = options.trace;
    AutoplayBot bot(game, b);
    MenuPilot pilot(game, bot, options.verbose ? &log : nullptr);
    eng::Engine& e = game.engine();

    if (!game.loadScene("Boot")) {
        result.stopReason = game.contentProblem().empty() ? "the boot scene is not in the build list"
                                                          : "broken content: " + game.contentProblem();
        return result;
    }
    std::string why;
    if (!pilot.waitForMenu(why)) {
        result.stopReason = why;
        return result;
    }

    const std::vector<Stage> order = newPlayerOrder();
    // options.levels caps the run from the front of the order: 4 plays the first level of each
    // operation.
    for (size_t i = 0; i < order.size() && int(i) < options.levels; ++i) {
        const Stage& stage = order[i];
        if (options.verbose) log << titleOf(stage) << ": energy " << Keys::UserEnergy.get(game.prefs()) << ", cash "
                                 << Keys::UserCash.get(game.prefs()) << ", gold " << Keys::UserGold.get(game.prefs())
                                 << "\n";
        why.clear();
        const bool started = stage.event ? pilot.deployEvent(stage.level, why)
                                         : pilot.deployCampaign(stage.mission, stage.level, why);
        if (!started || bot.contentBroken()) {
            LevelReport r;
            r.title = titleOf(stage);
            r.reason = "not started: " + why;
            r.attempts = 0;
            result.levels.push_back(r);
            result.stopReason = bot.contentBroken() ? "broken content: " + game.contentProblem()
                                                    : r.title + " could not be started from the menu";
            return result;
        }
        LevelReport report;
        for (int attempt = 1;; ++attempt) {
            // Each attempt overwrites the report, so only the last one is kept, with its number as
            // the count. The first attempt is made whatever options.attempts says.
            report = bot.playLevel();
            report.attempts = attempt;
            if (bot.contentBroken()) break;  // no attempt could end otherwise
            if (report.title.empty()) report.title = titleOf(stage);
            if (!pilot.shortfall().empty()) report.reason += (report.reason.empty() ? "" : "; ") + pilot.shortfall();
            if (report.won || attempt >= options.attempts) break;
            if (options.verbose) log << "  retry after: " << report.reason << "\n";
            // The next playLevel() must not begin in the finished level, so a Restart that is not
            // followed by a fresh mission ends the attempts.
            if (!bot.tapRestart() || !waitForFreshMission(bot, e)) {
                report.reason += " (and Restart did not reload the level)";
                break;
            }
        }
        result.levels.push_back(report);
        // Tested ahead of the win, because broken content stops the run even with keepGoing set.
        if (bot.contentBroken()) {
            result.stopReason = "broken content: " + game.contentProblem();
            return result;
        }
        if (!report.won && !options.keepGoing) {
            result.stopReason = report.title + " was not won, so the next level stays locked";
            return result;
        }
        if (!report.won) {
            // Survey mode: home to the menu, and the save data opens the next
            // level as a win would have (no rewards are paid).
            if (!bot.tapHome() || !pilot.waitForMenu(why)) {
                result.stopReason = report.title + ": could not get back to the menu after the loss";
                return result;
            }
            unlockAfter(game.prefs(), stage);
            // One level passed without a win is enough to keep `finished` false at the end.
            result.surveyed = true;
            continue;
        }
        // Reached only after a win; the loss path above has already returned or moved on to the
        // next stage.
        if (!bot.tapNext()) {
            result.stopReason = report.title + ": the completion dialog shows no Next button";
            return result;
        }
        if (!pilot.waitForMenu(why)) {
            result.stopReason = why;
            return result;
        }
    }
    result.finished = !result.surveyed;
    return result;
}
