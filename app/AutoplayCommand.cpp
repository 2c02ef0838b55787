/*
 * Adds the autoplay subcommand and carries it out. The parser fills one shared AutoplayOptions;
 * the subcommand's callback then checks what was chosen, finds the content folder, runs the bot
 * and prints the result. A run goes either to playCampaign for the whole game or to playDirect for
 * one level, and both give their LevelReports in an AutoplayResult that the table and JSON
 * printers read. A level that could not start is also a LevelReport, a lost one with a reason, so
 * it reaches the output and the exit code like any other loss.
 */
#include "app/AutoplayCommand.h"

#include "app/CampaignRun.h"
#include "app/CommandOptions.h"
#include "app/ContentOption.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "game/progress/ProgressKeys.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// Carries over only what the Game needs at construction; the frame time, the log and the trace
// flag go to the bot in playDirect.
GameOptions gameOptions(const AutoplayOptions& o)
{
    GameOptions g;
    g.prefsPath = o.prefsPath;
    g.seed = o.seed;
    g.writeAnalytics = false;
    g.contentRoot = o.contentRoot;
    return g;
}

// A level the bot could not play at all, with why.
LevelReport notPlayed(const AutoplayOptions& o, std::string reason)
{
    LevelReport r;
    // Event titles count from 0 while the option counts from 1, so --event 3 is reported as "Event
    // 2".
    r.title = o.eventLevel > 0 ? "Event " + std::to_string(o.eventLevel - 1)
                               : "mission " + std::to_string(o.mission) + " level " + std::to_string(o.level);
    r.reason = std::move(reason);
    return r;
}

// The order matters: the start problem is checked before the save data is touched, and the
// marksmanship and level choice are stored before the Gameplay scene is loaded.
LevelReport playDirect(const AutoplayOptions& o, std::ostream& log)
{
    Game game(gameOptions(o));
    if (!game.startProblem().empty()) return notPlayed(o, game.startProblem());
    chooseMarksmanship(game.prefs(), o);
    // An event takes precedence over a mission. Event and level numbers drop by one here but the
    // mission number does not: --event 3 passes 2, and --mission 2 --level 4 passes 2 and 3. With
    // neither set, mission 0 would be passed on; the command's callback rules that out.
    if (o.eventLevel > 0) startEventLevel(game.prefs(), o.eventLevel - 1);
    else startCampaignLevel(game.prefs(), o.mission, o.level - 1);
    BotOptions b;
    b.frameTime = o.frameTime;
    if (o.verbose) b.log = &log;
    b.trace = o.trace;
    // The bot keeps a reference to the game, so the game must be declared first and destroyed
    // last.
    AutoplayBot bot(game, b);
    if (!game.loadScene("Gameplay"))
        return notPlayed(o, game.contentProblem().empty() ? "the mission scene is not in the build list"
                                                          : "broken content: " + game.contentProblem());
    return bot.playLevel();
}

std::string seconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

} // namespace

// An empty choice leaves the stored setting alone. Any other text than "realistic" counts as
// arcade, so the spelling has to be checked beforehand, as the command's option does.
void chooseMarksmanship(eng::PrefStore& prefs, const AutoplayOptions& options)
{
    if (options.marksmanship.empty()) return;
    Keys::Marksmanship.set(prefs, options.marksmanship == "realistic" ? Keys::kRealistic : Keys::kArcade);
    Keys::KillCamera.set(prefs, -1);  // as choosing it in the settings does
}

AutoplayResult runAutoplay(const AutoplayOptions& options, std::ostream& log)
{
    const auto start = std::chrono::steady_clock::now();
    resetGameStatics();  // a fresh game, as in a process of its own
    AutoplayResult result;
    if (options.all) {
        result = playCampaign(options, log);
    } else {
        result.levels.push_back(playDirect(options, log));
        // For a single level, finished is simply whether it was won; a whole run brings its own
        // value from playCampaign.
        result.finished = result.levels.back().won;
    }
    for (const LevelReport& r : result.levels) result.gameSeconds += r.seconds;
    // Includes building the game and loading scenes, not just play. The steady clock keeps a
    // change of the system time from distorting it.
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

void printAutoplayTable(const AutoplayResult& result, std::ostream& out)
{
    char line[256];
    // The header widths must follow the row format below: kills is 7 wide for "%3d/%-3d", acc is 5
    // for four digits and the percent sign, time is 8 for seven characters and the "s".
    std::snprintf(line, sizeof line, "%-12s %-5s %7s %5s %5s %5s %8s %6s %5s %3s  %s\n", "level", "won", "kills",
                  "head", "shots", "acc", "time", "cash", "gold", "try", "reason");
    out << line;
    int won = 0;
    for (const LevelReport& r : result.levels) {
        won += r.won ? 1 : 0;
        std::snprintf(line, sizeof line, "%-12s %-5s %3d/%-3d %5d %5d %4d%% %7ss %6d %5d %3d  %s\n", r.title.c_str(),
                      r.won ? "yes" : "NO", r.kills, r.required, r.headshots, r.shots, r.accuracy,
                      seconds(r.seconds).c_str(), r.cashPaid, r.goldPaid, r.attempts, r.won ? "" : r.reason.c_str());
        out << line;
    }
    out << won << " of " << result.levels.size() << " levels won; " << seconds(result.gameSeconds)
        << " s played, " << seconds(result.wallSeconds) << " s on the clock\n";
    if (!result.stopReason.empty()) out << "stopped: " << result.stopReason << "\n";
    if (result.surveyed) out << "(--keep-going: lost levels were skipped through the save data)\n";
}

void printAutoplayJson(const AutoplayResult& result, std::ostream& out)
{
    // Made an array explicitly, so that a run without levels prints [] and not null.
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelReport& r : result.levels) {
        levels.push_back({{"level", r.title},
                          {"won", r.won},
                          {"reason", r.reason},
                          {"kills", r.kills},
                          {"required", r.required},
                          {"headshots", r.headshots},
                          {"shots", r.shots},
                          {"accuracy", r.accuracy},
                          {"seconds", r.seconds},
                          {"cashPaid", r.cashPaid},
                          {"goldPaid", r.goldPaid},
                          {"attempts", r.attempts}});
    }
    nlohmann::json doc = {{"levels", levels},
                          {"finished", result.finished},
                          {"gameSeconds", result.gameSeconds},
                          {"wallSeconds", result.wallSeconds}};
    // stopReason and surveyed appear only when they apply, so a reader of the JSON must accept
    // their absence.
    if (!result.stopReason.empty()) doc["stopReason"] = result.stopReason;
    if (result.surveyed) doc["surveyed"] = true;
    out << doc.dump(2) << "\n";
}

void addAutoplayCommand(CLI::App& app)
{
    // The parser writes to these through references and the callback runs after this function has
    // returned, so they live on the heap and the callback's copies of the pointers keep them
    // alive.
    auto o = std::make_shared<AutoplayOptions>();
    auto json = std::make_shared<bool>(false);
    CLI::App* cmd = app.add_subcommand("autoplay", "the bot plays a level, or the whole game from a fresh store");
    auto* mission = cmd->add_option("--mission", o->mission, "campaign mission M (1-4)")->check(CLI::Range(1, 4));
    // --level alone is refused, while --mission alone plays level 1, the default.
    cmd->add_option("--level", o->level, "with --mission: level L (1-5)")->check(CLI::Range(1, 5))->needs(mission);
    auto* event = cmd->add_option("--event", o->eventLevel, "event level E (1-5)")->check(CLI::Range(1, 5));
    auto* all = cmd->add_flag("--all", o->all, "the 20 campaign levels and the event levels, as a new player");
    // Together these two lines cover the three pairs, so at most one of mission, event and all
    // gets through the parser.
    mission->excludes(event)->excludes(all);
    event->excludes(all);
    addSeedOption(*cmd, o->seed);
    cmd->add_option("--prefs", o->prefsPath, "save data file (default :memory:)");
    addFrameTimeOption(*cmd, o->frameTime);
    cmd->add_option("--attempts", o->attempts, "with --all: tries per level (default 3)")->check(CLI::Range(1, 10));
    cmd->add_option("--levels", o->levels, "with --all: stop after N levels (default all 25)")->check(CLI::Range(1, 25));
    cmd->add_flag("--keep-going", o->keepGoing,
                  "with --all: after a lost level, open the next one in the save data and go on (a survey of every "
                  "level, not a new player's run)");
    cmd->add_option("--marksmanship", o->marksmanship, "arcade or realistic, as chosen in the settings (default: as stored)")
        ->check(CLI::IsMember({"arcade", "realistic"}));
    cmd->add_flag("--json", *json, "the report as JSON");
    cmd->add_flag("--verbose", o->verbose, "the bot's decisions on standard error");
    cmd->add_flag("--trace", o->trace, "with --verbose: the aim and every line test");
    addContentOption(*cmd);
    // Leaves by throwing on every path, success included: 2 when no content folder is found, 0
    // when the run finished, 1 otherwise.
    cmd->callback([o, json, mission, event, all, cmd] {
        // An option tests true when it was given on the command line. The parser allows none of
        // the three, so that case is caught here.
        if (!*mission && !*event && !*all)
            throw CLI::ValidationError("autoplay", "give --mission M --level L, --event E or --all");
        o->contentRoot = findContentFolder(requestedContent(*cmd), std::cerr);
        if (o->contentRoot.empty()) throw CLI::RuntimeError(2);
        // --json is read by programs, often with both streams together: the game's
        // developer lines (the tally's "EveryThing Done") stay out of it; warnings and
        // errors still reach standard error.
        std::optional<eng::LogCapture> quiet;
        if (*json && !o->verbose) quiet.emplace();
        AutoplayResult r = runAutoplay(*o, std::cerr);
        if (quiet) {
            // The stream takes its own copy of the text, because the reset on the next line
            // destroys the capture. The reset comes before the loop so the kept lines are written
            // with the capture gone.
            std::istringstream lines(quiet->text());
            quiet.reset();
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) std::cerr << line << "\n";
        }
        if (*json) printAutoplayJson(r, std::cout);
        else printAutoplayTable(r, std::cout);
        // The command is done here: the exit code says whether every level was won.
        throw CLI::RuntimeError(r.finished ? 0 : 1);
    });
}
