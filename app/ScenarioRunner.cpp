/*
 * Plays parsed scenario scripts against a real game, frame by frame, and counts which checks pass.
 * `runScenarioFiles` reads and parses the whole list before the first script runs, then gives each
 * script its own `Run`, which builds a fresh `Game`. For each step, `perform` puts kept values
 * into the words, checks them again and calls the member for the verb, which drives input, time,
 * components or checks. Frames started here pass through `frame`, which keeps the pinned wall
 * clock in step with the engine. Failures go through `fail`, and only broken content ends a script
 * early.
 */
#include "app/ScenarioRunner.h"

#include "app/AimController.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "app/ScenarioCondition.h"
#include "app/ScenarioInput.h"
#include "app/ScenarioObserver.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioPath.h"
#include "app/ScenarioTime.h"
#include "app/WindowedDriver.h"
#include "engine/content/FieldAssign.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "game/kit/CharacterDamage.h"
#include "game/menus/Clock.h"
#include "game/services/AdService.h"

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>

namespace {

// The wall clock a script starts at, so calendar slots and timers are the same
// on every run: 1 March 2026, 10:00 local time. It moves on by the frame time.
const uint64_t kScriptEpoch = Clock::ticksOf(2026, 3, 1, 10, 0, 0);
const uint64_t kLatestTime = Clock::ticksOf(9999, 12, 31, 23, 59, 59);
// The most frames `aim` may take to turn; at 1/60 s a frame that is 10 seconds.
constexpr int kAimFrames = 600;

// The parse error is dropped in these helpers because `perform` has already had the parser check
// the words with the kept values filled in.
double number(const std::string& word)
{
    double v = 0;
    eng::parseDouble(word, v);
    return v;
}

int integer(const std::string& word)
{
    int v = 0;
    eng::parseInt(word, v);
    return v;
}

eng::Vec2 pair(const std::string& x, const std::string& y) { return {float(number(x)), float(number(y))}; }

// Plays one script. It keeps references to the script, the options and the output stream, so they
// must outlive it, and `hands_` holds a callback to this very object, so it must stay where it was
// built.
class Run {
public:
    Run(const ScenarioScript& script, const ScenarioOptions& options, std::ostream& out)
        : script_(script), options_(options), out_(out)
    {
        resetGameStatics();
        GameOptions g;
        g.prefsPath = options.prefsPath;
        g.seed = options.seed;
        g.testAds = options.testAds;
        g.writeAnalytics = false;
        g.contentRoot = options.contentRoot;
        game_ = std::make_unique<Game>(std::move(g));
        observer_ = std::make_unique<ScenarioObserver>(*game_);
        hands_ = std::make_unique<ScenarioInput>(engine(), [this] { frame(); }, options_.frameTime);
        // A script sees the same world on every run: a pinned wall clock and a network that answers.
        clockBase_ = kScriptEpoch;
        pinClock();
        platform().setReachabilityOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The mouse rests mid-screen, where a player aims, not on the bottom-left corner's controls.
        engine().system<eng::Input>()->mouseMotion(platform().screenSize() * 0.5f, {0, 0});
    }

    ScenarioResult execute()
    {
        // A failed step does not end the script; the next lines still run, so one pass can report
        // several failures.
        for (const ScenarioStep& s : script_.steps) {
            step_ = &s;
            perform(s);
            // A scene that did not build leaves an empty world: what follows would test nothing.
            if (const std::string problem = game_->contentProblem(); !problem.empty()) {
                fail("the game's content is broken and cannot be played:\n" + problem);
                result_.brokenContent = true;
                break;
            }
        }
        return result_;
    }

private:
    using Args = std::vector<std::string>;

    eng::Engine& engine() { return game_->engine(); }
    eng::Platform& platform() { return *engine().system<eng::Platform>(); }

    // The time is worked out afresh from base and elapsed seconds on each call, so rounding to
    // whole ticks does not add up over many frames.
    void pinClock()
    {
        if (Clock* clock = engine().system<Clock>())
            clock->pin(clockBase_ + uint64_t(std::llround(clockElapsed_ * double(Clock::kTicksPerSecond))));
    }
    // The clock is pinned before the tick and moved on after it, so a frame sees the time at its
    // own start: the first after `clock set` sees exactly the date set. `hands_` calls this too,
    // so the frames it runs for a gesture move the clock as well.
    void frame()
    {
        pinClock();
        engine().tick(options_.frameTime);
        clockElapsed_ += options_.frameTime;
    }
    // `wait` rounds its seconds to the nearest whole frame before coming here: 0.1 s at 0.03 s a
    // frame is 3.33, so 3 frames run. A count of zero runs none.
    void runFrames(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i) frame();
    }

    // Reads `step_` for the line number and text, so it may be called only once `execute` has set
    // it.
    void fail(const std::string& message)
    {
        ++result_.failed;
        out_ << script_.path << ":" << step_->line << ": " << step_->text << "\n    " << message << "\n";
    }
    void report(const std::string& error)
    {
        if (!error.empty()) fail(error);
    }

    // The words with kept values in place of $NAME and ${NAME}.
    bool substitute(Args& args)
    {
        for (std::string& word : args) {
            for (const std::string& name : ScenarioParser::references(word)) {
                auto it = kept_.find(name);
                if (it == kept_.end()) {
                    fail("$" + name + " has no value: the line that keeps it failed");
                    return false;
                }
                if (word == "$" + name) word = it->second;
                else {
                    const std::string ref = "${" + name + "}";
                    // The search resumes after the inserted text, so a value that holds its own
                    // `${NAME}` cannot loop forever. With `n` kept as 3, `Point#${n}` becomes
                    // `Point#3`.
                    for (size_t at = word.find(ref); at != std::string::npos; at = word.find(ref, at + it->second.size()))
                        word.replace(at, ref.size(), it->second);
                }
            }
        }
        return true;
    }

    void perform(const ScenarioStep& s)
    {
        Args a = s.args;
        if (!substitute(a)) return;
        std::set<std::string> names;
        for (const auto& [name, value] : kept_) names.insert(name);
        // `deferKept` is false here: the values are in place, so number checks put off during
        // parsing are now made. A bad word fails the step before its member can run.
        if (std::string problem = ScenarioParser::check(s.verb, a, names, false); !problem.empty())
            return fail(problem);
        // A verb missing from this table makes `at` throw, so one added to the parser needs an
        // entry here too. Seven verbs share `touch`, which tells them apart by `step_->verb`.
        static const std::map<std::string, void (Run::*)(const Args&)> verbs = {
            {"prefs", &Run::prefs},         {"start", &Run::start},     {"mission", &Run::mission},
            {"event", &Run::eventLevel},    {"wait", &Run::wait},       {"frames", &Run::frames},
            {"tap", &Run::touch},           {"doubletap", &Run::touch}, {"press", &Run::touch},
            {"release", &Run::touch},       {"move", &Run::touch},      {"drag", &Run::touch},
            {"scroll", &Run::touch},        {"wheel", &Run::wheel},     {"pinch", &Run::pinch},
            {"key", &Run::key},             {"axis", &Run::axis},       {"type", &Run::type},
            {"look", &Run::look},           {"aim", &Run::aim},         {"call", &Run::call},
            {"set", &Run::setField},        {"clock", &Run::clock},     {"network", &Run::network},
            {"ad", &Run::ad},               {"expect", &Run::expect},   {"until", &Run::until},
            {"let", &Run::let},             {"screenshot", &Run::screenshot}, {"screen", &Run::screen},
        };
        (this->*verbs.at(s.verb))(a);
    }

    // ---- save data and scenes ----

    void prefs(const Args& a)
    {
        eng::PrefStore& p = game_->prefs();
        if (a[0] == "set") p.SetInt(a[1], integer(a[2]));
        else if (a[0] == "set-float") p.SetFloat(a[1], float(number(a[2])));
        else p.SetString(a[1], a[2]);
    }

    // A scene load as a fresh start of the game sees it: nothing held, time
    // running at its normal rate, and the new scene through its first frame
    // (its components started), so the next line acts on the scene as it runs.
    bool freshLoad(const std::string& scene)
    {
        hands_->letGo();
        engine().time().setTimeScale(1.0f);
        if (!engine().scenes().load(scene)) {
            fail("scene '" + scene + "' is not in the build list");
            return false;
        }
        frame();  // the load happens at the end of this frame
        frame();  // the new scene's first frame
        return true;
    }

    void start(const Args& a) { freshLoad(a[0]); }
    void mission(const Args& a)
    {
        startCampaignLevel(game_->prefs(), integer(a[0]), integer(a[1]));
        freshLoad("Gameplay");
    }
    void eventLevel(const Args& a)
    {
        startEventLevel(game_->prefs(), integer(a[0]));
        freshLoad("Gameplay");
    }

    // ---- time ----

    void wait(const Args& a) { runFrames(std::llround(number(a[0]) / options_.frameTime)); }
    void frames(const Args& a) { runFrames(integer(a[0])); }

    // `set` replaces the base and clears the elapsed time. Otherwise only the base moves: with 5 s
    // elapsed, an advance of 60 s reads 65 s after the old base. No frames run here, so the engine
    // does not tick.
    void clock(const Args& a)
    {
        if (a[0] == "set") {
            uint64_t ticks = 0;
            ScenarioTime::parseDate(a[1], ticks);
            clockBase_ = ticks;
            clockElapsed_ = 0;
        } else {
            double seconds = 0;
            ScenarioTime::parseDuration(a[1], seconds);
            const double now = double(clockBase_) + clockElapsed_ * double(Clock::kTicksPerSecond);
            const double moved = now + seconds * double(Clock::kTicksPerSecond);
            // Tested as a double on the full time, base plus elapsed, and before the base is
            // written, so a refused move leaves the clock as it was.
            if (moved < 0 || moved > double(kLatestTime)) return fail("the clock would leave the years 1 to 9999");
            clockBase_ = uint64_t(std::llround(double(clockBase_) + seconds * double(Clock::kTicksPerSecond)));
        }
        // Done at once so that a following line which runs no frame already sees the new time.
        pinClock();
    }

    void network(const Args& a)
    {
        using R = eng::NetworkReachability;
        platform().setReachabilityOverride(a[0] == "off" ? R::NotReachable
                                           : a[0] == "carrier" ? R::ReachableViaCarrierDataNetwork
                                                               : R::ReachableViaLocalAreaNetwork);
    }

    // ---- hands ----

    void touch(const Args& a)
    {
        const std::string& v = step_->verb;
        if (v == "tap") return report(hands_->tap(a[0]));
        if (v == "doubletap") return report(hands_->doubleTap(a[0]));
        if (v == "press") return report(hands_->press(a[0]));
        if (v == "release") return report(hands_->release(a[0]));
        if (v == "move") return report(hands_->move(a[0], pair(a[1], a[2])));
        if (v == "drag") return report(hands_->drag(a[0], pair(a[1], a[2]), a.size() == 4 ? integer(a[3]) : ScenarioInput::kDragFrames));
        report(hands_->scroll(a[0], pair(a[1], a[2])));
    }
    void wheel(const Args& a) { report(hands_->wheel(pair(a[0], a[1]), a.size() == 3 ? a[2] : std::string())); }
    void pinch(const Args& a)
    {
        const float factor = float(number(a[0]));
        report(a.size() == 3 ? hands_->pinch(factor, pair(a[1], a[2])) : hands_->pinch(factor));
    }
    void key(const Args& a) { report(hands_->key(a[0], a[1] == "down")); }
    void axis(const Args& a) { report(hands_->axis(a[0], float(number(a[1])))); }
    void type(const Args& a) { report(hands_->type(a[0])); }
    void look(const Args& a) { report(hands_->look(pair(a[0], a[1]))); }

    // The object `aim NAME#N` turns to: the Nth living character of that name
    // (a body lies there for seconds before it is removed), else the Nth
    // active object so named.
    eng::GameObject* aimTarget(const std::string& word)
    {
        int nth = 1;
        const std::string name(ScenarioPath::split(word, nth));
        // Dead characters do not count: with the first of three Guards dead, `Guard#2` is the
        // third. When too few are living, `find` counts again from the whole word, not from what
        // is left here.
        int left = nth;
        for (CharacterDamage* c : engine().findObjectsOfType<CharacterDamage>())
            if (!c->dead() && c->gameObject().name() == name && --left == 0) return &c->gameObject();
        return ScenarioPath::find(engine(), word);
    }

    void aim(const Args& a)
    {
        eng::GameObject* target = aimTarget(a[0]);
        if (!target) return fail("no living character or active object named '" + a[0] + "'");
        const bool head = a.size() < 2 || a[1] == "head";
        eng::Vec3 point;
        AimController aim;
        for (int i = 0; i < kAimFrames; ++i) {
            // The point is taken again each frame because the target may move. When `step` returns
            // true the command ends with no further frame, so the next line acts while the aim is
            // still on target.
            AimController::aimPoint(*target, head, point);
            if (aim.step(engine(), point)) return;
            frame();
        }
        float yaw = 0, pitch = 0;
        AimController::angleError(engine(), point, yaw, pitch);
        fail("could not aim at '" + a[0] + "': still " + eng::FormatFloat(yaw) + " degrees of yaw and " +
             eng::FormatFloat(pitch) + " of pitch off");
    }

    // ---- components ----

    void call(const Args& a)
    {
        // Two words can mean a path and a member, or a member and its argument; a first word of
        // the form Type.member settles it as the latter.
        const bool withPath = a.size() == 3 || (a.size() == 2 && !ScenarioParser::isTypeMember(a[0]));
        const std::string& member = a[withPath ? 1 : 0];
        // Split at the first dot, so the type keeps its count: `Door#2.Open` gives type `Door#2`
        // and method `Open`, and `ScenarioPath` reads the count.
        const size_t dot = member.find('.');
        const std::string type = member.substr(0, dot), method = member.substr(dot + 1);
        eng::Component* c = withPath ? ScenarioPath::component(engine(), a[0], type) : ScenarioPath::firstOfType(engine(), type);
        if (!c) return fail(withPath ? "no " + type + " at '" + a[0] + "'" : "no " + type + " in the scene");
        eng::MethodArg arg;
        if (a.size() > (withPath ? 2u : 1u)) ScenarioParser::callArgument(a.back(), arg);
        if (!c->callMethod(method, arg)) fail(type + " has no method '" + method + "'");
    }

    void setField(const Args& a)
    {
        const bool withPath = a.size() == 4;
        const std::string& member = a[withPath ? 2 : 1];
        const size_t dot = member.find('.');
        const std::string type = member.substr(0, dot), field = member.substr(dot + 1);
        int nth = 1;
        // Asked first so that a misspelt type is reported as unknown, not as absent from the
        // scene. The `#N` is taken off because the registry is asked for the bare name.
        if (!engine().types().find(ScenarioPath::split(type, nth))) return fail("unknown type '" + type + "'");
        eng::Component* c = withPath ? ScenarioPath::component(engine(), a[1], type) : ScenarioPath::firstOfType(engine(), type);
        if (!c) return fail(withPath ? "no " + type + " at '" + a[1] + "'" : "no " + type + " in the scene");
        report(eng::assignField(*c, field, eng::jsonOfWord(a.back())));
    }

    void ad(const Args& a)
    {
        AdService& ads = game_->ads();
        if (ads.mode() != AdMode::Test) return fail("there are no ads without --ads test");
        // These two words need no ad on screen, so they are handled before the test for a shown
        // one.
        if (a[0] == "fail" || a[0] == "fill") return ads.setFill(a[0] == "fill");
        if (!ads.adShowing()) return fail("no ad is showing");
        if (a[0] == "finish") ads.completeShownAd();
        else ads.closeShownAd();
    }

    // ---- checks ----

    bool parse(const Args& words, ScenarioCondition& c, bool observeOnly = false)
    {
        std::string error = parseCondition(words, 0, observeOnly, c, [](const std::string&) { return false; });
        if (!error.empty()) fail(error);
        return error.empty();
    }

    void expect(const Args& a)
    {
        ScenarioCondition c;
        if (!parse(a, c)) return;
        std::string actual, expected, error;
        if (observer_->holds(c, actual, expected, error)) ++result_.passed;
        else fail(error.empty() ? "expected " + expected + ", found \"" + actual + "\"" : error);
    }

    void until(const Args& a)
    {
        Args words = a;
        double timeout = 10.0;
        if (words.size() >= 2 && words[words.size() - 2] == "timeout") {
            timeout = number(words.back());
            words.resize(words.size() - 2);
        }
        ScenarioCondition c;
        if (!parse(words, c)) return;
        std::string actual, expected, error;
        const int64_t limit = std::llround(timeout / options_.frameTime);
        // There is one more check than frames: 3 s at 1/60 s is a limit of 180, giving 181 checks
        // with 180 frames between them. The first check comes before any frame, so a condition
        // that already holds passes at once.
        for (int64_t i = 0; i <= limit; ++i) {
            // Cleared each round so that the message carries only the last check's error, not one
            // that has since gone away.
            error.clear();
            if (observer_->holds(c, actual, expected, error)) {
                ++result_.passed;
                return;
            }
            if (i < limit) frame();
        }
        fail("still not " + expected + " after " + eng::FormatFloat(float(timeout)) + " s: found \"" + actual + "\"" +
             (error.empty() ? "" : " (" + error + ")"));
    }

    void let(const Args& a)
    {
        size_t end = a.size();
        // The sign must be the last word but one. When words three to five are `4 + 2`, `end`
        // drops from 5 to 3, the right side is the single word `4`, `a[end]` is the sign and 6 is
        // kept.
        const bool offset = end >= 5 && (a[end - 2] == "+" || a[end - 2] == "-");
        if (offset) end -= 2;
        const Args rhs(a.begin() + 2, a.begin() + long(end));
        std::string value = rhs[0];
        // One word is a literal value; more are something to observe in the game. The parse error
        // is dropped because `check` has already passed these words.
        if (rhs.size() > 1) {
            ScenarioCondition c;
            parseCondition(rhs, 0, true, c, [](const std::string&) { return false; });
            std::string error;
            if (!observer_->observe(c, value, error)) return fail(error);
        }
        if (offset) {
            double base = 0;
            if (!readsAsNumber(value, base)) return fail("'" + value + "' is not a number to add to");
            value = plainNumber(a[end] == "+" ? base + number(a.back()) : base - number(a.back()));
        }
        // Reached only on success. After a failure the name stays without a value, or with its
        // earlier one.
        kept_[a[0]] = value;
    }

    void screenshot(const Args& a)
    {
        if (!renderOffscreenScreenshot(engine(), 1, a[0], screen_.x, screen_.y)) fail("could not render " + a[0]);
    }

    // The window's size from here on: the UI lays out for it and screenshots take it.
    void screen(const Args& a)
    {
        screen_ = {integer(a[0]), integer(a[1])};
        platform().setScreenSize(eng::Vec2(float(screen_.x), float(screen_.y)));
    }

    const ScenarioScript& script_;
    const ScenarioOptions& options_;
    glm::ivec2 screen_{1280, 720};
    std::ostream& out_;
    // Declared before the two helpers built on it, so it is destroyed after them.
    std::unique_ptr<Game> game_;
    std::unique_ptr<ScenarioObserver> observer_;
    std::unique_ptr<ScenarioInput> hands_;
    std::map<std::string, std::string> kept_;
    uint64_t clockBase_ = 0;
    double clockElapsed_ = 0;
    const ScenarioStep* step_ = nullptr;
    ScenarioResult result_;
};

} // namespace

bool parseScenario(const std::string& path, const std::string& text, ScenarioScript& out, std::ostream& err)
{
    return ScenarioParser::parse(path, text, out, err);
}

ScenarioResult runScenario(const ScenarioScript& script, const ScenarioOptions& options, std::ostream& out)
{
    Run run(script, options, out);
    return run.execute();
}

// A bad file does not stop the others from being read, so one call lists the problems of them all,
// but then nothing is played. Returns 0 when nothing failed (also for an empty list), 1 when
// something did, 2 when a file could not be read or parsed, and 3 when the game's content was
// broken.
int runScenarioFiles(const std::vector<std::string>& files, const ScenarioOptions& options, std::ostream& out,
                     std::ostream& err)
{
    std::vector<ScenarioScript> scripts;
    bool parsed = true;
    for (const std::string& f : files) {
        std::string text, error;
        if (!ScenarioParser::readFile(f, text, error)) {
            err << f << ": " << error << "\n";
            parsed = false;
            continue;
        }
        ScenarioScript s;
        if (parseScenario(f, text, s, err)) scripts.push_back(std::move(s));
        else parsed = false;
    }
    if (!parsed) {
        out << "0 passed, 1 failed\n";
        return 2;
    }
    ScenarioResult total;
    for (const ScenarioScript& s : scripts) {
        ScenarioResult r = runScenario(s, options, out);
        total.passed += r.passed;
        total.failed += r.failed;
        total.brokenContent = total.brokenContent || r.brokenContent;
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    // Tested before the failure count, because broken content also counts as a failure and would
    // otherwise return 1.
    if (total.brokenContent) return 3;
    return total.failed == 0 ? 0 : 1;
}
