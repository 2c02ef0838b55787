/*
 * Turns the words of one scenario condition into a ScenarioCondition, and compares an actual value
 * with an expected one. parseCondition picks the grammar by the first word, then hands the rest to
 * the comparison, true/false or near-point parser, each of which returns an error text, empty on
 * success. Expected values stay as text in the condition, so compareValues decides between numeric
 * and text comparison from the two strings it is given. Words the caller's deferred predicate
 * accepts skip the number and argument checks.
 */
#include "app/ScenarioCondition.h"

#include "app/ScenarioParser.h"
#include "engine/math/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// parseComparison accepts these words, and parseCondition also ends a call's subject at the first
// of them.
const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
const char* const kAdProperties[] = {"showing", "kind", "shown", "banner"};
constexpr double kMaxDistance = 1e6;  // metres, degrees: anything larger is a typo

bool isTypeMember(const std::string& word) { return ScenarioParser::isTypeMember(word); }

// OP VALUE [+|- N] from words[at...], to the end.
std::string parseComparison(const std::vector<std::string>& w, size_t at, ScenarioCondition& c,
                            const DeferredWord& deferred)
{
    if (at >= w.size()) return c.kind + " needs an operator and a value";
    if (!isComparison(w[at]))
        return "unknown operator '" + w[at] + "' (==, !=, <, <=, >, >=, contains)";
    if (at + 1 >= w.size()) return c.kind + " needs a value after " + w[at];
    c.op = w[at];
    c.value = w[at + 1];
    // The checks above guarantee two words from at, so this cannot wrap below zero. For "pref
    // coins == 5 + 2", the value is "5" and two words are left: the sign and the amount.
    size_t left = w.size() - at - 2;
    if (left == 0) return {};
    if (left != 2 || (w[at + 2] != "+" && w[at + 2] != "-")) return "unexpected words after the value";
    c.adjustSign = w[at + 2][0];
    // A deferred amount leaves c.adjust at its default; only the sign is recorded here.
    if (deferred(w[at + 3])) return {};
    std::string error = eng::parseDouble(w[at + 3], c.adjust);
    return error.empty() ? "" : "after " + w[at + 2] + ": " + error;
}

std::string parseBool(const std::vector<std::string>& w, size_t at, ScenarioCondition& c)
{
    // The length test comes first, so w[at] is not read when the word is missing. A word
    // containing $ passes unchecked.
    if (at + 1 != w.size() || (w[at] != "true" && w[at] != "false" && w[at].find('$') == std::string::npos))
        return c.kind + " needs a path and true or false";
    c.value = w[at];
    return {};
}

std::string parseNear(const std::vector<std::string>& w, size_t at, ScenarioCondition& c, const DeferredWord& deferred)
{
    const std::string usage = c.kind + " needs a path, then near X Y Z within D";
    // Exactly six words: near, X, Y, Z, within, D. The fixed words sit at offsets 0 and 4, which
    // the index table below skips.
    if (w.size() - at != 6 || w[at] != "near" || w[at + 4] != "within") return usage;
    float* slots[] = {&c.near.x, &c.near.y, &c.near.z, &c.within};
    const size_t words[] = {at + 1, at + 2, at + 3, at + 5};
    for (int i = 0; i < 4; ++i) {
        if (deferred(w[words[i]])) continue;
        // Coordinates may be negative, but the distance, slot 3, starts at zero.
        std::string error = eng::parseFloat(w[words[i]], *slots[i], i == 3 ? 0.0f : float(-kMaxDistance), float(kMaxDistance));
        if (!error.empty()) return error;
    }
    return {};
}

} // namespace

bool isComparison(const std::string& op)
{
    return std::any_of(std::begin(kOps), std::end(kOps), [&](const char* o) { return op == o; });
}

std::string plainNumber(double v)
{
    // Whole numbers print without a decimal part, so 3.0 gives "3" and 0.5 falls through to "0.5".
    // The size limit keeps the cast within int64_t; NaN and infinity fail it and go to snprintf.
    if (std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string(int64_t(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

bool readsAsNumber(const std::string& text, double& value)
{
    // Empty text is not a number, so compareValues treats it as text.
    return !text.empty() && eng::parseDouble(text, value).empty();
}

bool compareValues(const std::string& actual, const std::string& op, const std::string& expected)
{
    // Handled before the numeric branch because it is a text search even on numbers: "125"
    // contains "2".
    if (op == "contains") return actual.find(expected) != std::string::npos;
    double a = 0, b = 0;
    if (readsAsNumber(actual, a) && readsAsNumber(expected, b)) {
        // The tolerance is absolute up to 1 and relative above it: 1e-5 for an expected 0.5, but
        // 0.02 for 2000, so 1999.99 equals 2000. Only == and != use it; the ordering operators
        // compare exactly.
        const bool equal = std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
        if (op == "==") return equal;
        if (op == "!=") return !equal;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    }
    // Reached when either side is not a number. Ordering is then by characters, so "10a" sorts
    // before "9a".
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    return false;
}

std::string parseCondition(const std::vector<std::string>& w, size_t at, bool observeOnly, ScenarioCondition& c,
                           const DeferredWord& deferred)
{
    // Clears what an earlier parse left in c. After an error c may be partly filled, so use it
    // only when the returned text is empty.
    c = ScenarioCondition();
    if (at >= w.size())
        return "a condition is missing (pref, text, active, exists, field, position, rotation, count, event, no event, "
               "events in order, url, ad, scene, call)";
    c.kind = w[at];
    const size_t rest = at + 1;
    const size_t left = w.size() - rest;
    // Takes a fixed number of subject words, then expects a comparison, or nothing more when
    // observeOnly is set.
    auto subjectThenCompare = [&](size_t subjectWords) -> std::string {
        if (left < subjectWords) return c.kind + " needs " + (subjectWords == 1 ? "a name" : "more words");
        c.subject.assign(w.begin() + long(rest), w.begin() + long(rest + subjectWords));
        if (observeOnly) return left == subjectWords ? "" : "unexpected words after " + c.kind + "'s subject";
        return parseComparison(w, rest + subjectWords, c, deferred);
    };

    if (c.kind == "pref" || c.kind == "text" || c.kind == "count") return subjectThenCompare(1);
    // A url has no subject, so the operator follows the kind directly.
    if (c.kind == "url") return subjectThenCompare(0);
    if (c.kind == "ad") {
        if (left < 1 || std::none_of(std::begin(kAdProperties), std::end(kAdProperties),
                                     [&](const char* p) { return w[rest] == p; }))
            return "ad needs showing, kind, shown or banner";
        return subjectThenCompare(1);
    }
    if (c.kind == "active" || c.kind == "exists") {
        if (left < 1) return c.kind + " needs a path and true or false";
        c.subject = {w[rest]};
        if (observeOnly) return left == 1 ? "" : "unexpected words after the path";
        return parseBool(w, rest + 1, c);
    }
    if (c.kind == "position" || c.kind == "rotation") {
        if (left < 1) return c.kind + " needs a path";
        c.subject = {w[rest]};
        if (observeOnly) return left == 1 ? "" : "unexpected words after the path";
        return parseNear(w, rest + 1, c, deferred);
    }
    if (c.kind == "field") {
        // field Type.field, or field PATH Type.field.
        size_t n = 0;
        // A Type.field in first place means no path was given; otherwise the second word must be
        // one.
        if (left >= 1 && isTypeMember(w[rest])) n = 1;
        else if (left >= 2 && isTypeMember(w[rest + 1])) n = 2;
        if (n == 0) return "field needs [PATH] Type.field";
        return subjectThenCompare(n);
    }
    if (c.kind == "call") {
        // call [PATH] Type.Method [ARG] OP VALUE: the subject runs to the operator.
        size_t end = observeOnly ? w.size() : rest;
        if (!observeOnly)
            while (end < w.size() && !isComparison(w[end])) ++end;
        const size_t n = end - rest;
        if (n < 1 || n > 3) return "call needs [PATH] Type.Method [ARG]";
        // Two words are ambiguous: if the first is a Type.Method the second is its argument,
        // otherwise the first is a path. With a path and no argument, arg below equals end and the
        // argument check is skipped.
        const bool withPath = n == 3 || (n == 2 && !isTypeMember(w[rest]));
        if (!isTypeMember(w[rest + (withPath ? 1 : 0)])) return "call needs [PATH] Type.Method [ARG]";
        const size_t arg = rest + (withPath ? 2 : 1);
        if (arg < end && !deferred(w[arg])) {
            eng::MethodArg value;
            // Parsed only to report a bad argument early; the result is dropped and the subject
            // keeps the original word.
            std::string e = ScenarioParser::callArgument(w[arg], value);
            if (!e.empty()) return "call argument: " + e;
        }
        return subjectThenCompare(n);
    }
    if (c.kind == "scene") {
        if (left != 1) return "scene needs exactly one value";
        c.op = "==";
        c.value = w[rest];
        return {};
    }
    if (c.kind == "event") {
        if (left < 1) return "event needs the event's text";
        c.subject = {w[rest]};
        if (left == 1 || observeOnly) return left == 1 ? "" : "unexpected words after the event's text";
        if (w[rest + 1] != "count") return "event needs TEXT [count [OP] N]";
        c.counted = true;
        // "event TEXT count 3" means exactly 3, while "event TEXT count >= 3" has four words and
        // names its operator.
        if (left == 3) {
            c.op = "==";
            c.value = w[rest + 2];
        } else if (left == 4 && isComparison(w[rest + 2]) && w[rest + 2] != "contains") {
            c.op = w[rest + 2];
            c.value = w[rest + 3];
        } else {
            return "event needs TEXT [count [OP] N]";
        }
        if (deferred(c.value)) return {};
        int n = 0;
        // The count must be an integer no lower than 0.
        std::string error = eng::parseInt(c.value, n, 0);
        return error.empty() ? "" : "count: " + error;
    }
    if (c.kind == "no") {
        if (left != 2 || w[rest] != "event") return "no needs event TEXT";
        // The two words become one kind, so code reading the condition must test for "no-event",
        // not "no". The ordered form below is renamed likewise.
        c.kind = "no-event";
        c.subject = {w[rest + 1]};
        return {};
    }
    if (c.kind == "events") {
        // Four words are "in", "order" and at least two texts, since one event has no order.
        if (left < 4 || w[rest] != "in" || w[rest + 1] != "order") return "events needs in order TEXT TEXT...";
        c.kind = "events-in-order";
        c.subject.assign(w.begin() + long(rest + 2), w.end());
        return {};
    }
    return "unknown condition '" + c.kind + "'";
}
