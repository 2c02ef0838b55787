#include "app/ScenarioRunner.h"

#include "app/AimController.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "app/WindowedDriver.h"
#include "engine/core/FieldProbe.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/WeaponPickup.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/failHnadler.h"
#include "game/props/CarPaintScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/menus/armory/SpeedValuesScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AnalyticsService.h"

#include <functional>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

// The object `aim NAME` turns to: a living character of that name before a
// dead one (a body lies there for seconds before it is removed), else the
// first active object so named.
eng::GameObject* aimTarget(const eng::Engine& engine, const std::string& name)
{
    for (CharacterDamage* c : engine.findObjectsOfType<CharacterDamage>())
        if (!c->dead() && c->gameObject().name() == name) return &c->gameObject();
    return engine.find(name);
}

// Splits a line into words; "quoted text" is one word without its quotes.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        if (line[i] == '#') break;
        if (line[i] == '"') {
            std::string word;
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size()) ++j;
                word += line[j];
            }
            if (j >= line.size()) { error = "unterminated quoted text"; return false; }
            out.push_back(word);
            i = j + 1;
            continue;
        }
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

bool isOp(const std::string& s)
{
    for (const char* op : kOps)
        if (s == op) return true;
    return false;
}

bool isNumber(const std::string& s, double& v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

bool compare(const std::string& actual, const std::string& op, const std::string& expected)
{
    if (op == "contains") return actual.find(expected) != std::string::npos;
    double a = 0, b = 0;
    if (isNumber(actual, a) && isNumber(expected, b)) {
        if (op == "==") return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
        if (op == "!=") return std::fabs(a - b) > 1e-5 * std::max(1.0, std::fabs(b));
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    return false;
}

// How many words each condition kind takes after its name, and their shape.
std::string checkCondition(const std::vector<std::string>& a, size_t at)
{
    if (at >= a.size()) return "a condition is missing (pref, text, active, field, event, scene)";
    const std::string& kind = a[at];
    size_t left = a.size() - at - 1;
    if (kind == "pref" || kind == "text" || kind == "field") {
        if (left < 3) return kind + " needs a name, an operator and a value";
        if (!isOp(a[at + 2])) return "unknown operator '" + a[at + 2] + "' (==, !=, <, <=, >, >=, contains)";
        if (kind == "field" && a[at + 1].find('.') == std::string::npos) return "field needs Type.field";
        return left == 3 ? "" : "unexpected words after the value";
    }
    if (kind == "active") {
        if (left != 2 || (a[at + 2] != "true" && a[at + 2] != "false")) return "active needs a path and true or false";
        return "";
    }
    if (kind == "event" || kind == "scene") return left == 1 ? "" : kind + " needs exactly one value";
    return "unknown condition '" + kind + "'";
}

std::string checkStep(ScenarioStep& s)
{
    auto& a = s.args;
    auto count = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    const std::string& v = s.verb;
    if (v == "prefs") {
        if (a.size() != 3 || (a[0] != "set" && a[0] != "set-float" && a[0] != "set-string"))
            return "prefs needs set|set-float|set-string KEY VALUE";
        double d;
        if (a[0] == "set" && !isNumber(a[2], d)) return "prefs set needs an integer value";
        if (a[0] == "set-float" && !isNumber(a[2], d)) return "prefs set-float needs a number";
        return "";
    }
    double d;
    if (v == "start") return a.size() == 1 ? "" : "start needs a scene name";
    if (v == "mission") return a.size() == 2 && isNumber(a[0], d) && isNumber(a[1], d) ? "" : "mission needs M L";
    if (v == "event") return a.size() == 1 && isNumber(a[0], d) ? "" : "event needs an event level index";
    if (v == "wait") return a.size() == 1 && isNumber(a[0], d) && d >= 0 ? "" : "wait needs seconds";
    if (v == "frames") return a.size() == 1 && isNumber(a[0], d) && d >= 0 ? "" : "frames needs a count";
    if (v == "tap" || v == "press" || v == "release") return a.size() == 1 ? "" : v + " needs a widget path";
    if (v == "call") {
        if (!count(1, 2) || a[0].find('.') == std::string::npos) return "call needs Type.Method [ARG]";
        return "";
    }
    if (v == "look") return a.size() == 2 && isNumber(a[0], d) && isNumber(a[1], d) ? "" : "look needs DX DY";
    if (v == "aim") {
        if (!count(1, 2) || (a.size() == 2 && a[1] != "head" && a[1] != "body")) return "aim needs NAME [head|body]";
        return "";
    }
    if (v == "key") return a.size() == 2 && (a[1] == "down" || a[1] == "up") ? "" : "key needs NAME down|up";
    if (v == "expect") return checkCondition(a, 0);
    if (v == "until") {
        // until CONDITION [timeout SECONDS]
        if (a.size() >= 2 && a[a.size() - 2] == "timeout") {
            if (!isNumber(a.back(), d) || d <= 0) return "timeout needs seconds";
            std::vector<std::string> cond(a.begin(), a.end() - 2);
            return checkCondition(cond, 0);
        }
        return checkCondition(a, 0);
    }
    if (v == "screenshot") return a.size() == 1 ? "" : "screenshot needs a file name";
    return "unknown command '" + v + "'";
}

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
    }

    ScenarioResult execute()
    {
        for (const ScenarioStep& s : script_.steps) {
            step_ = &s;
            perform(s);
        }
        return result_;
    }

private:
    eng::Engine& engine() { return game_->engine(); }
    void frame() { engine().tick(options_.frameTime); }
    void frames(double seconds)
    {
        int n = int(std::llround(seconds / options_.frameTime));
        for (int i = 0; i < n; ++i) frame();
    }

    void fail(const std::string& message)
    {
        ++result_.failed;
        out_ << script_.path << ":" << step_->line << ": " << step_->text << "\n    " << message << "\n";
    }

    std::optional<std::string> prefText(const std::string& key)
    {
        eng::PrefStore& p = game_->prefs();
        std::optional<eng::PrefType> type = p.TypeOf(key);
        std::string def;
        if (auto info = Keys::find(key)) {
            if (!type) type = info->type;
            def = info->defaultText;
        }
        if (!type) return std::string();
        switch (*type) {
        case eng::PrefType::Int: return std::to_string(p.GetInt(key, def.empty() ? 0 : std::stoi(def)));
        case eng::PrefType::Float: return eng::FormatFloat(p.GetFloat(key, def.empty() ? 0.0f : std::stof(def)));
        case eng::PrefType::String: return p.GetString(key, def);
        }
        return std::nullopt;
    }

    eng::Component* firstOfType(const std::string& type)
    {
        // An active one first: `call CharacterDamage.Die` is meant for a soldier
        // in the level, not the template kept inactive to copy reinforcements from.
        eng::Component* active = nullptr;
        eng::Component* inactive = nullptr;
        auto visit = [&](eng::GameObject& o) {
            if (active) return;
            eng::Component* c = o.getComponent(type);
            if (!c) return;
            if (o.activeInHierarchy()) active = c;
            else if (!inactive) inactive = c;
        };
        engine().activeScene().forEachObject(visit);
        if (!active) engine().persistentScene().forEachObject(visit);
        return active ? active : inactive;
    }

    // The value a condition looks at, or an error.
    bool observe(const std::vector<std::string>& a, std::string& actual, std::string& error)
    {
        const std::string& kind = a[0];
        if (kind == "pref") {
            actual = prefText(a[1]).value_or("");
            return true;
        }
        if (kind == "text") {
            eng::Text* t = eng::UISystem::findText(engine(), a[1]);
            if (!t) { error = "no text label at '" + a[1] + "'"; return false; }
            actual = t->text;
            return true;
        }
        if (kind == "active") {
            eng::GameObject* o = eng::UISystem::findWidget(engine(), a[1]);
            if (!o) o = engine().activeScene().findByPath(a[1]);
            if (!o) { error = "no object at '" + a[1] + "'"; return false; }
            actual = o->activeInHierarchy() ? "true" : "false";
            return true;
        }
        if (kind == "field") {
            size_t dot = a[1].find('.');
            std::string type = a[1].substr(0, dot), field = a[1].substr(dot + 1);
            const eng::ComponentType* t = engine().types().find(type);
            if (!t) { error = "unknown type '" + type + "'"; return false; }
            if (const eng::StaticField* st = t->findStatic(field)) {
                actual = st->read();
                return true;
            }
            eng::Component* c = firstOfType(type);
            if (!c) { error = "no " + type + " in the scene"; return false; }
            auto v = eng::readField(*c, field);
            if (!v) { error = type + " has no field '" + field + "'"; return false; }
            actual = *v;
            return true;
        }
        if (kind == "event") {
            actual = game_->analytics().sent(a[1]) ? a[1] : "(not sent)";
            return true;
        }
        if (kind == "scene") {
            actual = engine().activeScene().name();
            return true;
        }
        error = "unknown condition";
        return false;
    }

    bool holds(const std::vector<std::string>& a, std::string& actual, std::string& expected, std::string& error)
    {
        if (!observe(a, actual, error)) return false;
        if (a[0] == "active") { expected = a[2]; return actual == expected; }
        if (a[0] == "event" || a[0] == "scene") { expected = a[1]; return actual == expected; }
        expected = a[2] + " " + a[3];
        return compare(actual, a[2], a[3]);
    }

    void perform(const ScenarioStep& s)
    {
        const auto& a = s.args;
        const std::string& v = s.verb;
        std::string error;
        if (v == "prefs") {
            eng::PrefStore& p = game_->prefs();
            if (a[0] == "set") p.SetInt(a[1], std::stoi(a[2]));
            else if (a[0] == "set-float") p.SetFloat(a[1], std::stof(a[2]));
            else p.SetString(a[1], a[2]);
        } else if (v == "start") {
            if (!engine().scenes().load(a[0])) return fail("scene '" + a[0] + "' is not in the build list");
            frame();
        } else if (v == "mission") {
            startCampaignLevel(game_->prefs(), std::stoi(a[0]), std::stoi(a[1]));
            engine().scenes().load("Gameplay");
            frame();
        } else if (v == "event") {
            startEventLevel(game_->prefs(), std::stoi(a[0]));
            engine().scenes().load("Gameplay");
            frame();
        } else if (v == "wait") {
            frames(std::stod(a[0]));
        } else if (v == "frames") {
            for (int i = 0, n = std::stoi(a[0]); i < n; ++i) frame();
        } else if (v == "tap" || v == "press" || v == "release") {
            auto* ui = engine().system<eng::UISystem>();
            bool ok = v == "tap" ? ui->tap(a[0], &error) : v == "press" ? ui->press(a[0], &error) : ui->release(a[0], &error);
            if (!ok) return fail(v + " failed: " + error);
            frame();
            if (v == "tap") frame();  // the click lands in the frame after the release
        } else if (v == "call") {
            size_t dot = a[0].find('.');
            std::string type = a[0].substr(0, dot), method = a[0].substr(dot + 1);
            eng::Component* c = firstOfType(type);
            if (!c) return fail("no " + type + " in the scene");
            eng::MethodArg arg;
            if (a.size() == 2) {
                double d;
                if (a[1] == "true" || a[1] == "false") arg = eng::MethodArg(a[1] == "true");
                else if (isNumber(a[1], d) && a[1].find('.') == std::string::npos) arg = eng::MethodArg(int(d));
                else if (isNumber(a[1], d)) arg = eng::MethodArg(float(d));
                else arg = eng::MethodArg(a[1]);
            }
            if (!c->callMethod(method, arg)) return fail(type + " has no method '" + method + "'");
        } else if (v == "look") {
            auto* input = engine().system<eng::Input>();
            input->mouseMotion(input->mousePosition(), {std::stof(a[0]), std::stof(a[1])});
            frame();
        } else if (v == "aim") {
            eng::GameObject* target = aimTarget(engine(), a[0]);
            if (!target) return fail("no active object named '" + a[0] + "'");
            eng::Vec3 point;
            AimController::aimPoint(*target, a.size() < 2 || a[1] == "head", point);
            AimController aim;
            for (int i = 0; i < 600; ++i) {
                AimController::aimPoint(*target, a.size() < 2 || a[1] == "head", point);
                if (aim.step(engine(), point)) return;
                frame();
            }
            float yaw = 0, pitch = 0;
            AimController::angleError(engine(), point, yaw, pitch);
            fail("could not aim at '" + a[0] + "': still " + eng::FormatFloat(yaw) + " degrees of yaw and " +
                 eng::FormatFloat(pitch) + " of pitch off");
        } else if (v == "key") {
            auto* input = engine().system<eng::Input>();
            if (a[1] == "down") input->keyDown(a[0]);
            else input->keyUp(a[0]);
            frame();
        } else if (v == "expect") {
            std::string actual, expected;
            if (holds(a, actual, expected, error)) ++result_.passed;
            else fail(error.empty() ? "expected " + expected + ", found \"" + actual + "\"" : error);
        } else if (v == "until") {
            std::vector<std::string> cond = a;
            double timeout = 10.0;
            if (cond.size() >= 2 && cond[cond.size() - 2] == "timeout") {
                timeout = std::stod(cond.back());
                cond.resize(cond.size() - 2);
            }
            std::string actual, expected;
            for (double t = 0; t <= timeout; t += options_.frameTime) {
                error.clear();
                if (holds(cond, actual, expected, error)) { ++result_.passed; return; }
                frame();
            }
            fail("still not " + expected + " after " + eng::FormatFloat(float(timeout)) + " s: found \"" + actual +
                 "\"" + (error.empty() ? "" : " (" + error + ")"));
        } else if (v == "screenshot") {
            if (!renderOffscreenScreenshot(engine(), 1, a[0], 1280, 720)) fail("could not render " + a[0]);
        }
    }

    const ScenarioScript& script_;
    const ScenarioOptions& options_;
    std::ostream& out_;
    std::unique_ptr<Game> game_;
    const ScenarioStep* step_ = nullptr;
    ScenarioResult result_;
};

} // namespace

bool parseScenario(const std::string& path, const std::string& text, ScenarioScript& out, std::ostream& err)
{
    out.path = path;
    out.steps.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(line, words, error)) {
            err << path << ":" << number << ": " << error << "\n";
            ok = false;
            continue;
        }
        if (words.empty()) continue;
        ScenarioStep s;
        s.line = number;
        s.text = line;
        s.verb = words[0];
        s.args.assign(words.begin() + 1, words.end());
        std::string problem = checkStep(s);
        if (!problem.empty()) {
            err << path << ":" << number << ": " << problem << "\n";
            ok = false;
            continue;
        }
        out.steps.push_back(std::move(s));
    }
    return ok;
}

ScenarioResult runScenario(const ScenarioScript& script, const ScenarioOptions& options, std::ostream& out)
{
    Run run(script, options, out);
    return run.execute();
}

int runScenarioFiles(const std::vector<std::string>& files, const ScenarioOptions& options, std::ostream& out,
                     std::ostream& err)
{
    std::vector<ScenarioScript> scripts;
    bool parsed = true;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            err << f << ": cannot read the script\n";
            parsed = false;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScenarioScript s;
        if (parseScenario(f, text.str(), s, err)) scripts.push_back(std::move(s));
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
    }
    out << total.passed << " passed, " << total.failed << " failed\n";
    return total.failed == 0 ? 0 : 1;
}

