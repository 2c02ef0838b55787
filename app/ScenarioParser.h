#pragma once
// The scenario language's grammar: splits lines into words, checks every
// command's shape and numbers before anything runs, and tracks the names
// `let` keeps so a misspelt $NAME is caught at once. The same checks run
// again on a line whose words name kept values, once those are known.
#include "app/ScenarioScript.h"
#include "engine/core/MethodArg.h"

#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class ScenarioParser {
public:
    static constexpr size_t kMaxScriptBytes = 1 << 20;  // a script is text a person wrote

    // Reads a script file, refusing anything that is not a readable regular
    // file of at most kMaxScriptBytes (a device such as /dev/zero never ends).
    static bool readFile(const std::string& path, std::string& text, std::string& error);

    // Parses a script; false with every problem (file:line: reason) written to err.
    static bool parse(const std::string& path, const std::string& text, ScenarioScript& out, std::ostream& err);

    // Splits a line into words; "quoted text" is one word without its quotes.
    static bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error);

    // The reason a command's words are wrong, or an empty string. `kept` holds
    // the names defined by `let` so far; with `deferKept`, words that use them
    // pass their number checks (the runner checks again once they are known).
    static std::string check(const std::string& verb, const std::vector<std::string>& args,
                             const std::set<std::string>& kept, bool deferKept);

    // The $NAME and ${NAME} references in a word, in order.
    static std::vector<std::string> references(const std::string& word);
    // A call's argument: true/false a bool, a whole number an int, a decimal
    // number a float (each within its type's range), anything else a string.
    static std::string callArgument(const std::string& word, eng::MethodArg& out);
    static bool isName(const std::string& name);
    // Type.member: a dot and no slash (a path that holds a dot starts with "/").
    static bool isTypeMember(const std::string& word);
};
