#pragma once
// What `expect`, `until` and `let` look at, parsed from the words of a line:
// a kind (pref, text, field, ...), the subject it names, and how the value
// found is judged: an operator and a value (with an optional "+ N" or "- N"
// on a kept number), a kind's own true/false, or "near X Y Z within D". The
// grammar is in docs/scenarios.md.
#include "engine/math/MathTypes.h"

#include <functional>
#include <string>
#include <vector>

struct ScenarioCondition {
    std::string kind;                  // pref, text, active, exists, field, position, rotation, count,
                                       // event, no-event, events-in-order, url, ad, scene, call
    std::vector<std::string> subject;  // the words naming what is looked at
    std::string op;                    // ==, !=, <, <=, >, >=, contains; empty for the kind's own test
    std::string value;                 // the value compared with, or true/false
    char adjustSign = 0;               // '+' or '-' when the value is followed by "+ N" / "- N"
    double adjust = 0.0;
    eng::Vec3 near{0, 0, 0};           // position / rotation
    float within = 0.0f;
    bool counted = false;              // event TEXT count OP N
};

// A word that names a kept value ($NAME, or ${NAME} inside a word) is only
// known when the line runs: its number checks wait until then.
using DeferredWord = std::function<bool(const std::string&)>;

// Parses words[at...] as a condition; `observeOnly` (for `let`) takes the
// kind and its subject without a comparison. Returns an empty string or the
// reason the words do not make a condition.
std::string parseCondition(const std::vector<std::string>& words, size_t at, bool observeOnly, ScenarioCondition& out,
                           const DeferredWord& deferred);

bool isComparison(const std::string& op);
// Compares numbers as numbers (== within a relative 1e-5), anything else as text.
bool compareValues(const std::string& actual, const std::string& op, const std::string& expected);
// Whether a word is a number as the comparisons read one.
bool readsAsNumber(const std::string& text, double& value);
// A computed number as scripts write one: whole values without a point (1250), others to 9 digits.
std::string plainNumber(double value);
