#pragma once
// Problems found in content files. Loading goes on after a problem so one run
// reports everything wrong with a file; each problem names the file, the JSON
// pointer of the value and the reason, and the line once the text is known.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace eng {

struct ContentError {
    std::string file;    // as the author knows it: "scenes/Gameplay.json"
    std::string path;    // JSON pointer; empty for the file as a whole
    std::string reason;
    int line = 0;        // 1-based; 0 when unknown
    int column = 0;      // 1-based; 0 when only the line is known

    // "file: /json/path: reason (line 12)"
    std::string text() const;
};

class ContentErrors {
public:
    // Beyond this many the rest are only counted: a hostile file must not
    // flood the output.
    static constexpr size_t kMaxKept = 1000;

    // The same problem reported twice (a prefab used by many instances) is kept once.
    void add(std::string file, std::string path, std::string reason, int line = 0, int column = 0);
    void add(const ContentError& e);
    // A message of a reader that writes "file: /json/path: reason" lines of its own.
    void addMessage(const std::string& file, std::string_view message);

    const std::vector<ContentError>& list() const { return errors_; }
    bool empty() const { return count() == 0; }
    size_t count() const { return errors_.size() + dropped_; }
    size_t dropped() const { return dropped_; }

    // Fills in the line of every error of `file` that has none yet.
    void locate(const std::string& file, std::string_view text);
    // Sends every error to the log (for loads at run time).
    void logAll() const;

private:
    std::vector<ContentError> errors_;
    std::set<std::tuple<std::string, std::string, std::string>> seen_;
    size_t dropped_ = 0;
};

} // namespace eng
