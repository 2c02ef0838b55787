// Where the content folder is looked for, in order, and what is said when none will do.
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::ContentLocator;

namespace {

// A scratch tree with an installed prefix, a source tree and its build folder:
//   prefix/bin/tessmoor   prefix/share/tessmoor   src/content   build/tessmoor
class ContentLocatorTest : public ::testing::Test {
protected:
    // The random suffix keeps test processes that run at the same time out of each other's trees.
    ContentLocatorTest() : root(fs::temp_directory_path() / ("tessmoor-locate-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(root);
    }
    ~ContentLocatorTest() override
    {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        fs::remove_all(root, ec);
    }
    // A folder counts as content when it has a scenes/ folder inside. folder() makes one without
    // it, for the cases that must be passed over.
    void content(const std::string& dir) { fs::create_directories(root / dir / "scenes"); }
    void folder(const std::string& dir) { fs::create_directories(root / dir); }
    void file(const std::string& path)
    {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << "x";
    }
    // The executable need not exist on disk, since only its path is used to work out folders. An
    // empty `requested` leaves that member untouched, which stands for a program started without a
    // named folder.
    ContentLocator locator(const std::string& executable, const std::string& requested = {}) const
    {
        ContentLocator l;
        if (!requested.empty()) l.requested = root / requested;
        l.executable = root / executable;
        // Relative to the executable's folder: prefix/bin/tessmoor leads to prefix/share/tessmoor,
        // but build/tessmoor leads to share/tessmoor directly under the root.
        l.installedContent = "../share/tessmoor";
        l.buildDir = root / "build";
        l.sourceDir = root / "src";
        return l;
    }

    fs::path root;
};

// Paths are relative to the scratch root. A null `requested` means that no folder was named.
// `passedOver` must list the rejected folders completely and in the order they are tried, also
// when a later one is found.
struct Case {
    const char* name;
    std::vector<const char*> contentIn;   // folders that hold content
    std::vector<const char*> otherFolders; // folders without content
    std::vector<const char*> files;
    const char* executable;
    const char* requested;
    const char* found;                     // empty: none
    std::vector<std::pair<const char*, const char*>> passedOver;  // folder, reason
};

} // namespace

TEST_F(ContentLocatorTest, TriesTheFoldersInOrderAndNamesEveryOnePassedOver)
{
    // A named folder is the only candidate: when it fails, the installed content is not tried,
    // although it is there. Otherwise the order is content/ beside the executable, then the
    // installed folder, and the source tree last and only for programs inside the build folder.
    // The levelgen case shows that "inside" means at any depth, with the first two folders still
    // worked out from where the tool itself lies.
    const std::vector<Case> cases = {
        {"a named folder comes first", {"mine", "prefix/bin/content", "prefix/share/tessmoor", "src/content"}, {}, {},
         "prefix/bin/tessmoor", "mine", "mine", {}},
        {"a named folder that is missing is not swapped for another", {"prefix/share/tessmoor"}, {}, {},
         "prefix/bin/tessmoor", "typo", "", {{"typo", "it does not exist"}}},
        {"a named folder must hold scenes", {"prefix/share/tessmoor"}, {"home"}, {}, "prefix/bin/tessmoor", "home", "",
         {{"home", "it has no scenes/ folder"}}},
        {"beside the executable before the installed folder", {"prefix/bin/content", "prefix/share/tessmoor"}, {}, {},
         "prefix/bin/tessmoor", nullptr, "prefix/bin/content", {}},
        {"the installed folder", {"prefix/share/tessmoor", "src/content"}, {}, {}, "prefix/bin/tessmoor", nullptr,
         "prefix/share/tessmoor", {{"prefix/bin/content", "it does not exist"}}},
        {"a file is not a folder", {}, {}, {"prefix/share/tessmoor"}, "prefix/bin/tessmoor", nullptr, "",
         {{"prefix/bin/content", "it does not exist"}, {"prefix/share/tessmoor", "it is not a folder"}}},
        // An installed copy never reaches back into the tree it was built from.
        {"outside the build folder the source tree is not tried", {"src/content"}, {}, {}, "prefix/bin/tessmoor",
         nullptr, "", {{"prefix/bin/content", "it does not exist"}, {"prefix/share/tessmoor", "it does not exist"}}},
        // A build folder's content/ holds only the generators' build files.
        {"a program in its build folder uses the source tree", {"src/content"}, {"build/content/tools"}, {},
         "build/tessmoor", nullptr, "src/content",
         {{"build/content", "it has no scenes/ folder"}, {"share/tessmoor", "it does not exist"}}},
        {"a build's tool in a subfolder too", {"src/content"}, {}, {}, "build/content/tools/levelgen/levelgen", nullptr,
         "src/content",
         {{"build/content/tools/levelgen/content", "it does not exist"},
          {"build/content/tools/share/tessmoor", "it does not exist"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the tree is emptied each time; folders left from one
        // case could satisfy the next.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* dir : c.contentIn) content(dir);
        for (const char* dir : c.otherFolders) folder(dir);
        for (const char* path : c.files) file(path);

        const eng::ContentLocation found = locator(c.executable, c.requested ? c.requested : "").locate();
        // Path equality compares element by element and does not resolve "..", so the locator has
        // to return prefix/share/tessmoor, not prefix/bin/../share/tessmoor.
        EXPECT_EQ(found.folder, *c.found ? root / c.found : fs::path());
        // Fatal on a mismatch, because the loop below indexes `tried` by the expected count.
        ASSERT_EQ(found.tried.size(), c.passedOver.size());
        for (size_t i = 0; i < c.passedOver.size(); ++i) {
            EXPECT_EQ(found.tried[i].folder, root / c.passedOver[i].first);
            EXPECT_EQ(found.tried[i].reason, c.passedOver[i].second);
        }
        // When nothing is found, the message has to carry each folder tried with its reason. It
        // must not mention the source tree, which was not a candidate in these cases.
        if (!found) {
            const std::string problem = found.problem();
            for (const auto& [dir, reason] : c.passedOver) {
                EXPECT_NE(problem.find((root / dir).string()), std::string::npos) << problem;
                EXPECT_NE(problem.find(reason), std::string::npos) << problem;
            }
            EXPECT_EQ(problem.find((root / "src").string()), std::string::npos) << problem;
        }
    }
}

TEST_F(ContentLocatorTest, ARelativeNamedFolderIsTakenFromTheWorkingFolder)
{
    content("here");
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process. It is put back right after locate(), before
    // the check and before the fixture removes the folder it points to.
    fs::current_path(root);
    ContentLocator l = locator("prefix/bin/tessmoor");
    // Set directly, because locator() would put the root in front and make it absolute. Both the
    // "./" and the final slash must be gone from the result, as a trailing slash counts as an
    // extra, empty path element.
    l.requested = "./here/";
    const eng::ContentLocation found = l.locate();
    fs::current_path(before);
    EXPECT_EQ(found.folder, root / "here");
}

TEST_F(ContentLocatorTest, AListFedByAnotherPlatformIsTriedAsGiven)
{
    content("packed");
    // The list is used as it stands, with no executable, build or source folder involved. The
    // search stops at the first folder that holds content, so only the one before it appears in
    // `tried`.
    const eng::ContentLocation found = ContentLocator::firstHolding({root / "none", root / "packed"});
    EXPECT_EQ(found.folder, root / "packed");
    ASSERT_EQ(found.tried.size(), 1u);
    EXPECT_EQ(found.tried[0].folder, root / "none");
}

TEST(ContentLocator, ThisBuildsProgramsFindTheSourceTreesContent)
{
    const ContentLocator self = ContentLocator::forThisProgram();
    // Tied to the name of the test program: renaming that target means changing this line too.
    EXPECT_EQ(self.executable.filename(), "tessmoor_tests");
    EXPECT_TRUE(fs::is_regular_file(eng::ContentLibrary::defaultRoot() / "scenes" / "Boot.json"));
}
