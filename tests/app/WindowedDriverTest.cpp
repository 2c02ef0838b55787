/*
 * Checks how wrapForDialog breaks text at a limit of 90 characters: three cases are compared with
 * an exact result, and a long sentence is judged by properties that a good wrapping must have.
 */
#include "app/WindowedDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

TEST(WindowedDriver, DialogTextIsWrappedAtSpacesToFitTheBox)
{
    // 123 characters in all (10 + 100 + 13), so this single word cannot fit a line of 90 and must
    // be set alone between two breaks.
    const std::string path = "/home/ann/" + std::string(100, 'a') + "/prefs.sqlite";
    const std::string fullDisk =
        "Save data '/tmp/robust-full/x/tessmoor/prefs.sqlite' cannot be written (the disk holding "
        "'/tmp/robust-full/x/tessmoor' is full): progress is read from it, but nothing will be saved while this game runs.";
    const struct {
        const char* name;
        std::string text;
        std::string wrapped;  // empty: check only that lines fit and no word was changed
    } cases[] = {
        {"short text as it is", "Save data in use.", "Save data in use."},
        {"kept line breaks", "The game's content is broken:\nscenes/Boot.json: bad", "The game's content is broken:\nscenes/Boot.json: bad"},
        {"a long sentence", fullDisk, ""},
        {"a word longer than a line stays whole", "Cannot use " + path + " at all", "Cannot use\n" + path + "\nat all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = wrapForDialog(c.text, 90);
        if (!c.wrapped.empty()) {
            EXPECT_EQ(out, c.wrapped);
            continue;
        }
        // A break may only take the place of a space, so turning breaks back into spaces must give
        // the original text.
        std::string joined = out;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_EQ(joined, c.text);
        EXPECT_GE(std::count(out.begin(), out.end(), '\n'), 1);
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 90u) << line;
    }
}

}  // namespace
