/*
 * Turns the text of a script into steps and refuses bad lines before the script runs. readFile
 * loads the text, and parse takes it line by line through tokenize and check, which looks the verb
 * up in a table of rules and tests its words. The rules only validate: the numbers they parse are
 * thrown away and the step keeps its words as written. Names kept by let are gathered in line
 * order, so a line can use just those kept above it, and number checks on words that use them can
 * be put off until the value is known.
 */
#include "app/ScenarioParser.h"

#include "app/ScenarioCondition.h"
#include "app/ScenarioTime.h"
#include "engine/math/NumberText.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <fstream>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Limits that keep a run finite and its input sane; anything beyond them is a typo.
constexpr double kMaxWaitSeconds = 3600;
// At 60 frames a second this is a little over four and a half hours of game time.
constexpr int kMaxFrames = 1'000'000;
// Applies in both directions: DX and DY may run from -10000 to 10000.
constexpr float kMaxPixels = 10000;
constexpr float kMaxNotches = 100;
// drag cuts its way into this many parts, so its check also asks for at least 1.
constexpr int kMaxDragFrames = 600;
// The highest N in NAME#N; counting starts at 1.
constexpr int kMaxInstance = 10000;

// The axis rule also relies on the spelling: a name containing "trigger" gets the range 0 to 1,
// the others -1 to 1.
const char* const kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// What a rule gets to see of one line. It holds references to the caller's words and names, so it
// must not outlive the call to check that made it.
struct Checker {
    const std::vector<std::string>& a;
    const std::set<std::string>& kept;
    bool deferKept;

    // With deferKept set, "$n" and "${n}0" pass the number checks for now. Without it every word
    // is checked as it stands, which suits words whose references have been replaced by their
    // values.
    bool deferred(const std::string& word) const { return deferKept && !ScenarioParser::references(word).empty(); }
    // The function captures this Checker by pointer, so it may be used only while the Checker is
    // alive, as in a direct call to parseCondition.
    DeferredWord deferral() const
    {
        return [this](const std::string& w) { return deferred(w); };
    }
    // Number checks that name what the number is for.
    std::string integer(size_t i, const char* what, int lo, int hi) const
    {
        if (deferred(a[i])) return {};
        int v = 0;
        std::string e = eng::parseInt(a[i], v, lo, hi);
        return e.empty() ? "" : std::string(what) + ": " + e;
    }
    std::string real(size_t i, const char* what, double lo, double hi) const
    {
        if (deferred(a[i])) return {};
        double v = 0;
        std::string e = eng::parseDouble(a[i], v, lo, hi);
        return e.empty() ? "" : std::string(what) + ": " + e;
    }
    std::string pixels(size_t i, const char* what) const { return real(i, what, -kMaxPixels, kMaxPixels); }
    // The first problem of several checks.
    static std::string first(std::initializer_list<std::string> problems)
    {
        // The arguments are all worked out before this runs, so a rule must test the word count
        // before it calls first; otherwise a missing word would be indexed.
        for (const std::string& p : problems)
            if (!p.empty()) return p;
        return {};
    }
};

using Check = std::function<std::string(const Checker&)>;

// Accepts one to three words from at: a member, an optional path before it and an optional
// argument after it. With two words, "Car.jump 2" is a member and its argument, and "Road/Car
// Car.jump" a path and a member. ScenarioObserver::observeCall splits them the same way.
std::string checkCall(const Checker& c, size_t at, const char* usage)
{
    const auto& a = c.a;
    const size_t n = a.size() - at;
    if (n < 1 || n > 3) return usage;
    auto member = ScenarioParser::isTypeMember;
    const bool withPath = n == 3 || (n == 2 && !member(a[at]));
    if (!member(a[at + (withPath ? 1 : 0)])) return usage;
    const size_t arg = at + (withPath ? 2 : 1);
    // No argument, or one whose value is not known yet, leaves nothing more to check.
    if (arg >= a.size() || c.deferred(a[arg])) return {};
    // An argument that looks like a number must be one that fits: 99999999999
    // is not an int and 1e39 not a float.
    eng::MethodArg value;
    std::string e = ScenarioParser::callArgument(a[arg], value);
    return e.empty() ? "" : "call argument: " + e;
}

// Maps each verb to its rule, and a verb missing here is an unknown command. The table is built
// once, on first use. A rule returns an empty string or the problem, and tests the number of words
// before it reads one of them.
const std::map<std::string, Check, std::less<>>& checks()
{
    static const std::map<std::string, Check, std::less<>> table = {
        {"prefs", [](const Checker& c) -> std::string {
             const auto& a = c.a;
             if (a.size() != 3 || (a[0] != "set" && a[0] != "set-float" && a[0] != "set-string"))
                 return "prefs needs set|set-float|set-string KEY VALUE";
             // The verb decides how the value is read: set wants an integer, set-float a number,
             // and set-string takes whatever text is given.
             if (a[0] == "set" && !c.deferred(a[2])) {
                 int v = 0;
                 std::string e = eng::parseInt(a[2], v);
                 return e.empty() ? "" : "prefs set needs an integer value: " + e;
             }
             if (a[0] == "set-float" && !c.deferred(a[2])) {
                 float v = 0;
                 std::string e = eng::parseFloat(a[2], v);
                 return e.empty() ? "" : "prefs set-float needs a number: " + e;
             }
             return {};
         }},
        {"start", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "start needs a scene name"; }},
        {"mission", [](const Checker& c) -> std::string {
             if (c.a.size() != 2) return "mission needs M L";
             // The mission counts from 1 and the level index from 0, so the first level is
             // "mission 1 0".
             return Checker::first({c.integer(0, "mission", 1, 4), c.integer(1, "level index", 0, 4)});
         }},
        {"event", [](const Checker& c) -> std::string {
             if (c.a.size() != 1) return "event needs an event level index";
             return c.integer(0, "event level index", 0, 4);
         }},
        {"wait", [](const Checker& c) -> std::string {
             if (c.a.size() != 1) return "wait needs seconds";
             std::string e = c.real(0, "wait needs seconds", 0, kMaxWaitSeconds);
             return e;
         }},
        {"frames", [](const Checker& c) -> std::string {
             if (c.a.size() != 1) return "frames needs a count";
             return c.integer(0, "frames needs a count", 0, kMaxFrames);
         }},
        {"tap", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "tap needs a widget path"; }},
        {"doubletap", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "doubletap needs a widget path"; }},
        {"press", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "press needs a widget path"; }},
        {"release", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "release needs a widget path"; }},
        {"move", [](const Checker& c) -> std::string {
             if (c.a.size() != 3) return "move needs PATH DX DY";
             return Checker::first({c.pixels(1, "DX"), c.pixels(2, "DY")});
         }},
        {"drag", [](const Checker& c) -> std::string {
             if (c.a.size() != 3 && c.a.size() != 4) return "drag needs PATH DX DY [FRAMES]";
             // The fourth word is touched only when it is there, because integer reads a[i]
             // without a bounds check.
             return Checker::first({c.pixels(1, "DX"), c.pixels(2, "DY"),
                                    c.a.size() == 4 ? c.integer(3, "frames", 1, kMaxDragFrames) : ""});
         }},
        {"scroll", [](const Checker& c) -> std::string {
             if (c.a.size() != 3) return "scroll needs PATH DX DY";
             return Checker::first({c.pixels(1, "DX"), c.pixels(2, "DY")});
         }},
        {"wheel", [](const Checker& c) -> std::string {
             if (c.a.size() != 2 && c.a.size() != 3) return "wheel needs DX DY [PATH]";
             return Checker::first({c.real(0, "DX", -kMaxNotches, kMaxNotches), c.real(1, "DY", -kMaxNotches, kMaxNotches)});
         }},
        {"pinch", [](const Checker& c) -> std::string {
             // The centre is given whole or not at all, so two words are refused.
             if (c.a.size() != 1 && c.a.size() != 3) return "pinch needs FACTOR [X Y]";
             return Checker::first({c.real(0, "pinch factor", 0.1, 10),
                                    c.a.size() == 3 ? c.real(1, "X", 0, 16384) : "",
                                    c.a.size() == 3 ? c.real(2, "Y", 0, 16384) : ""});
         }},
        {"key", [](const Checker& c) -> std::string {
             if (c.a.size() != 2 || (c.a[1] != "down" && c.a[1] != "up")) return "key needs NAME down|up";
             // Without this "mouse 3" would pass, and ScenarioInput::key, which takes only 0 to 2
             // as buttons, would send it on as a key name.
             if (c.a[0].rfind("mouse ", 0) == 0 && c.a[0] != "mouse 0" && c.a[0] != "mouse 1" && c.a[0] != "mouse 2")
                 return "the mouse buttons are \"mouse 0\" (left), \"mouse 1\" (right) and \"mouse 2\" (middle)";
             return {};
         }},
        {"axis", [](const Checker& c) -> std::string {
             if (c.a.size() != 2 || std::none_of(std::begin(kPadAxes), std::end(kPadAxes), [&](const char* n) { return c.a[0] == n; }))
                 return "axis needs a pad axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger) and a value";
             const bool trigger = c.a[0].find("trigger") != std::string::npos;
             return c.real(1, "axis value", trigger ? 0 : -1, 1);
         }},
        {"type", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "type needs one text (quote it)"; }},
        {"look", [](const Checker& c) -> std::string {
             if (c.a.size() != 2) return "look needs DX DY";
             return Checker::first({c.pixels(0, "look DX"), c.pixels(1, "look DY")});
         }},
        {"aim", [](const Checker& c) -> std::string {
             const auto& a = c.a;
             if (a.size() < 1 || a.size() > 2 || (a.size() == 2 && a[1] != "head" && a[1] != "body"))
                 return "aim needs NAME[#N] [head|body]";
             size_t hash = a[0].rfind('#');
             // The last # counts, and it needs text on both sides: "Guard#2" is checked as number
             // 2, while "Guard#" and "#2" are left as plain names.
             if (hash != std::string::npos && hash > 0 && hash + 1 < a[0].size() && !c.deferred(a[0])) {
                 const std::string n = a[0].substr(hash + 1);
                 int v = 0;
                 // Text after the # that does not begin like a number is part of the name, as in
                 // "Guard#red". A minus sign is let in so that "Guard#-1" reaches parseInt and is
                 // refused by the lower bound of 1.
                 if (std::isdigit(static_cast<unsigned char>(n[0])) || n[0] == '-') {
                     std::string e = eng::parseInt(n, v, 1, kMaxInstance);
                     if (!e.empty()) return "aim NAME#N: " + e;
                 }
             }
             return {};
         }},
        {"call", [](const Checker& c) -> std::string { return checkCall(c, 0, "call needs [PATH] Type.Method [ARG]"); }},
        {"set", [](const Checker& c) -> std::string {
             const auto& a = c.a;
             auto member = ScenarioParser::isTypeMember;
             // The size tests guard the indexing, so their order matters. Three words are field,
             // member and value; four have the path in between. The value is not checked against
             // the field's type here.
             if (a.empty() || a[0] != "field" || (a.size() == 3 && !member(a[1])) || (a.size() == 4 && !member(a[2])) ||
                 a.size() < 3 || a.size() > 4)
                 return "set needs field [PATH] Type.field VALUE";
             return {};
         }},
        {"clock", [](const Checker& c) -> std::string {
             const auto& a = c.a;
             if (a.size() != 2 || (a[0] != "set" && a[0] != "advance"))
                 return "clock needs set YYYY-MM-DDTHH:MM:SS or advance DURATION (90s, 15m, 24h, 2d)";
             if (c.deferred(a[1])) return {};
             uint64_t ticks = 0;
             double seconds = 0;
             // Both parsers are called for their error text alone.
             return a[0] == "set" ? ScenarioTime::parseDate(a[1], ticks) : ScenarioTime::parseDuration(a[1], seconds);
         }},
        {"screen", [](const Checker& c) -> std::string {
             if (c.a.size() != 2) return "screen needs WIDTH HEIGHT in pixels";
             return Checker::first({c.integer(0, "screen width", 320, 7680), c.integer(1, "screen height", 240, 4320)});
         }},
        {"network", [](const Checker& c) -> std::string {
             return c.a.size() == 1 && (c.a[0] == "on" || c.a[0] == "off" || c.a[0] == "carrier")
                        ? ""
                        : "network needs on, off or carrier";
         }},
        {"ad", [](const Checker& c) -> std::string {
             return c.a.size() == 1 && (c.a[0] == "finish" || c.a[0] == "skip" || c.a[0] == "fail" || c.a[0] == "fill")
                        ? ""
                        : "ad needs finish, skip, fail or fill";
         }},
        {"expect", [](const Checker& c) -> std::string {
             ScenarioCondition cond;
             // The deferral lets a comparison with a kept value through, since its number is not
             // known yet.
             return parseCondition(c.a, 0, false, cond, c.deferral());
         }},
        {"until", [](const Checker& c) -> std::string {
             // until CONDITION [timeout SECONDS]
             const auto& a = c.a;
             ScenarioCondition cond;
             // The timeout is recognised only as the word before the last: "pref coins >= 100
             // timeout 5" is split into a four-word condition and the number 5.
             if (a.size() >= 2 && a[a.size() - 2] == "timeout") {
                 if (!c.deferred(a.back())) {
                     double d = 0;
                     // The range check lets 0 through, so it is refused separately: a timeout has
                     // to leave some time to wait.
                     if (!eng::parseDouble(a.back(), d, 0, kMaxWaitSeconds).empty() || d <= 0)
                         return "timeout needs seconds (more than 0, at most " + std::to_string(int(kMaxWaitSeconds)) + ")";
                 }
                 std::vector<std::string> words(a.begin(), a.end() - 2);
                 return parseCondition(words, 0, false, cond, c.deferral());
             }
             return parseCondition(a, 0, false, cond, c.deferral());
         }},
        {"let", [](const Checker& c) -> std::string {
             const auto& a = c.a;
             if (a.size() < 3 || a[1] != "=" || !ScenarioParser::isName(a[0]))
                 return "let needs NAME = CONDITION'S SUBJECT (pref KEY, field Type.field, ...) or NAME = VALUE, either with [+|- N]";
             // An offset at the end: "+ 1000" or "- 1".
             size_t end = a.size();
             // Five words is the shortest form with an offset: "total = $coins + 1000". Cutting
             // off the last two leaves end at 3, so the right side is the single word "$coins".
             if (end >= 5 && (a[end - 2] == "+" || a[end - 2] == "-")) {
                 // The bounds are the largest finite doubles, so any finite number is accepted.
                 std::string e = c.real(end - 1, "after the sign", -1.7976931348623157e308, 1.7976931348623157e308);
                 if (!e.empty()) return e;
                 end -= 2;
             }
             const std::vector<std::string> rhs(a.begin() + 2, a.begin() + long(end));
             // A single word is taken as a plain value and needs no condition grammar.
             if (rhs.size() == 1) return {};
             ScenarioCondition cond;
             return parseCondition(rhs, 0, true, cond, c.deferral());
         }},
        {"screenshot", [](const Checker& c) -> std::string { return c.a.size() == 1 ? "" : "screenshot needs a file name"; }},
    };
    return table;
}

} // namespace

// The kind of argument follows from how the word is written: true and false are booleans, 3 is an
// int, 3.5 a float, and the rest is text. A number that does not fit is an error and does not fall
// back to text; out is then left as it was.
std::string ScenarioParser::callArgument(const std::string& word, eng::MethodArg& out)
{
    if (word == "true" || word == "false") {
        out = eng::MethodArg(word == "true");
        return {};
    }
    if (eng::isWholeNumber(word)) {
        int v = 0;
        std::string e = eng::parseInt(word, v);
        if (e.empty()) out = eng::MethodArg(v);
        return e;
    }
    if (eng::isDecimalNumber(word)) {
        float v = 0;
        std::string e = eng::parseFloat(word, v);
        if (e.empty()) out = eng::MethodArg(v);
        return e;
    }
    out = eng::MethodArg(word);
    return {};
}

// "Car.speed" is a member; "Road/Car.speed" is not, because of its slash, nor is "Car", which has
// no dot. The check and the run both use this to tell a path from a member, so a change here
// shifts how two-word calls are read.
bool ScenarioParser::isTypeMember(const std::string& word)
{
    return word.find('.') != std::string::npos && word.find('/') == std::string::npos;
}

bool ScenarioParser::isName(const std::string& name)
{
    // The cast is needed because isalpha is undefined for negative values, which a plain char can
    // have for bytes outside ASCII.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// Lists the kept names a word uses, in order and with repeats. "$n" counts only when the whole
// word is the reference, so "$n/x" has none, while "${n}" is found anywhere in the word.
std::vector<std::string> ScenarioParser::references(const std::string& word)
{
    std::vector<std::string> names;
    if (word.size() > 1 && word[0] == '$' && isName(word.substr(1))) return {word.substr(1)};
    for (size_t i = word.find("${"); i != std::string::npos; i = word.find("${", i + 2)) {
        size_t close = word.find('}', i + 2);
        if (close == std::string::npos) break;
        // For "Row${n}" i is 3 and close is 6, so one character is taken from position 5: "n".
        const std::string name = word.substr(i + 2, close - i - 2);
        // Braces around something that is not a name, such as "${1x}", are passed over and stay
        // ordinary text.
        if (isName(name)) names.push_back(name);
    }
    return names;
}

// Splits a line at white space and appends the words to out, which it does not clear. After a
// false return out may hold the words before the open quote.
bool ScenarioParser::tokenize(const std::string& line, std::vector<std::string>& out, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        // A # starts a comment only where a word would begin; inside a word it is an ordinary
        // character, which keeps "Guard#2" whole.
        if (line[i] == '#') break;
        if (line[i] == '"') {
            std::string word;
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size()) ++j;
                word += line[j];
            }
            if (j >= line.size()) { error = "unterminated quoted text"; return false; }
            // Quotes keep spaces together and can make an empty word, which the unquoted branch
            // cannot.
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

std::string ScenarioParser::check(const std::string& verb, const std::vector<std::string>& args,
                                  const std::set<std::string>& kept, bool deferKept)
{
    auto it = checks().find(verb);
    if (it == checks().end()) return "unknown command '" + verb + "'";
    // Names are checked before the verb's own rule, so an unknown name is reported as such and not
    // as a bad number.
    for (const std::string& word : args)
        for (const std::string& name : references(word))
            if (!kept.count(name)) return "$" + name + " is not kept yet (let " + name + " = ... first)";
    Checker c{args, kept, deferKept};
    return it->second(c);
}

bool ScenarioParser::readFile(const std::string& path, std::string& text, std::string& error)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot read the script";
        return false;
    }
    // Tested before opening, because opening a pipe could block and a device might never end. stat
    // follows links, so a link to a regular file is accepted.
    if (!S_ISREG(st.st_mode)) {
        error = "not a script file (a directory or a device)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script";
        return false;
    }
    // Read one byte past the limit, so a file that grew since stat is caught too.
    text.assign(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Cuts the buffer to the bytes really read; without this a short script would end in a long
    // run of zero bytes.
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = "the script is larger than " + std::to_string(kMaxScriptBytes / 1024) + " KiB";
        return false;
    }
    // Only bad() is tested: reading a script shorter than the buffer sets the end and fail flags
    // as a matter of course, so a test for fail would refuse every script within the limit.
    if (in.bad()) {
        error = "cannot read the script";
        return false;
    }
    return true;
}

// Goes on after a bad line so that one run reports the problems of the whole script. A false
// return still leaves the lines that passed in out.steps, so the result has to be looked at before
// the steps are used.
bool ScenarioParser::parse(const std::string& path, const std::string& text, ScenarioScript& out, std::ostream& err)
{
    out.path = path;
    out.steps.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ok = true;
    std::set<std::string> kept;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers match those in an editor.
        ++number;
        // The file is read in binary, so lines ending in CR LF still carry the CR, which would
        // otherwise stay in the step's text.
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
        // Passes true because kept values do not exist yet while parsing; only their names are
        // known.
        std::string problem = check(s.verb, s.args, kept, true);
        if (!problem.empty()) {
            err << path << ":" << number << ": " << problem << "\n";
            ok = false;
            continue;
        }
        // The name is added after the line's own check, so "let n = $n + 1" needs an earlier let
        // for n. A let that failed adds nothing, and later lines using its name are then reported
        // as well.
        if (s.verb == "let") kept.insert(s.args[0]);
        out.steps.push_back(std::move(s));
    }
    return ok;
}
