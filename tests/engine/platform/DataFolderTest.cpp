/*
 * Runs one table through locate, which takes the first usable source: a non-empty override as it
 * stands, then an absolute XDG path, then the home folder, then a bare relative name when all
 * three are empty.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFolderTest, Lookup)
{
    using eng::DataFolder::locate;
    const struct {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/opt/data", "/xdg", "/home/a", "/opt/data"},
        {"", "/xdg", "/home/a", "/xdg/tessmoor"},
        {"", "", "/home/a", "/home/a/.local/share/tessmoor"},
        {"", "relative/xdg", "/home/a", "/home/a/.local/share/tessmoor"},  // XDG ignores relative paths
        {"", "", "", "tessmoor-data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locate(c.overrideDir, c.xdg, c.home), c.expected) << c.overrideDir << "|" << c.xdg << "|" << c.home;
}

}  // namespace
