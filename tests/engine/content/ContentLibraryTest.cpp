// Kept documents: a scene loaded again is not read again, but a file changed,
// broken or removed on disk is seen at the next load, with its errors.
#include "ContentTestTypes.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Gives each test a content folder of its own on disk and an engine whose library reads from it,
// so a test can rewrite, break or delete files between loads.
class ContentLibraryTest : public ::testing::Test {
protected:
    ContentLibraryTest()
    {
        root = fs::temp_directory_path() /
               ("content-library-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached the destructor, so leftovers of the same test are
        // cleared before the folders are made.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        registerContentTestTypes(types);
        engine = std::make_unique<eng::Engine>(types);
        library = &engine->emplaceSystem<eng::ContentLibrary>(root);
        // Runs before any test has written a file: registering the name does not need
        // scenes/Level.json to exist yet.
        eng::registerSceneFiles(*engine, {"Level"});
    }
    ~ContentLibraryTest() override
    {
        // The engine goes first, so nothing of it is still running when its folder is deleted;
        // `library` dangles from here on.
        engine.reset();
        fs::remove_all(root);
    }

    // Writes a file under the content folder; `age` moves its write time back
    // so a rewrite of the same size within the clock's resolution still differs.
    void write(const std::string& path, const std::string& text, std::chrono::seconds age = {})
    {
        // The stream is a temporary, closed at the end of this statement, so the write time read
        // below is that of the finished file.
        std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;
        if (age.count() != 0) fs::last_write_time(root / path, fs::last_write_time(root / path) - age);
    }

    // Loads the Level scene as the game does; returns what it logged.
    std::string loadLevel()
    {
        // The capture starts before the load and lasts through the frame, so errors from either
        // end up in the returned text.
        eng::LogCapture log;
        EXPECT_TRUE(engine->scenes().load("Level"));
        engine->runFrames(1);
        return log.text();
    }

    // Returns -1 both for a missing object and for one without Fields, so the scenes here must not
    // use -1 as a real value.
    int hitPointsOf(const std::string& name)
    {
        eng::GameObject* go = engine->activeScene().findByName(name);
        if (!go) return -1;
        auto* f = go->getComponent<Fields>();
        return f ? f->hitPoints : -1;
    }

    static std::string scene(int hitPoints)
    {
        return R"({"scene": "Level", "objects": [{"name": "A", "components": [{"type": "Fields", "fields": {"hitPoints": )" +
               std::to_string(hitPoints) + "}}]}]}";
    }

    fs::path root;
    eng::TypeRegistry types;
    std::unique_ptr<eng::Engine> engine;
    eng::ContentLibrary* library = nullptr;
};

TEST_F(ContentLibraryTest, ASceneLoadedAgainIsNotReadAgainUntilItsFileChanges)
{
    write("scenes/Level.json", scene(10));
    loadLevel();
    EXPECT_EQ(hitPointsOf("A"), 10);
    // Counted after the first load, so the test does not depend on how many parses that load
    // needed.
    const size_t parsed = library->parses();
    loadLevel();
    loadLevel();
    EXPECT_EQ(library->parses(), parsed);
    EXPECT_EQ(hitPointsOf("A"), 10);

    // A different size, then the same size with only the write time to tell.
    write("scenes/Level.json", scene(2000));
    loadLevel();
    EXPECT_EQ(hitPointsOf("A"), 2000);
    // 2000 and 3000 have the same number of digits, so the size stays equal. The write time moves
    // to about five seconds before the previous one, so a check that looks only for newer files
    // would miss this change.
    write("scenes/Level.json", scene(3000), std::chrono::seconds(5));
    loadLevel();
    EXPECT_EQ(hitPointsOf("A"), 3000);
    EXPECT_EQ(library->parses(), parsed + 2);
}

TEST_F(ContentLibraryTest, AChangedPrefabReachesTheNextLoadOfTheSceneUsingIt)
{
    auto prefab = [](int hp) {
        return R"({"prefab": {"name": "Guard", "components": [{"type": "Fields", "fields": {"hitPoints": )" +
               std::to_string(hp) + "}}]}}";
    };
    write("prefabs/guard.json", prefab(5));
    write("scenes/Level.json", R"({"scene": "Level", "objects": [{"prefab": "prefabs/guard.json", "name": "G1"},
                                                             {"prefab": "prefabs/guard.json", "name": "G2"}]})");
    loadLevel();
    EXPECT_EQ(hitPointsOf("G1"), 5);
    EXPECT_EQ(hitPointsOf("G2"), 5);
    // Only the prefab is rewritten; the scene file stays as it was, yet both of its instances must
    // show the new value.
    write("prefabs/guard.json", prefab(50));
    loadLevel();
    EXPECT_EQ(hitPointsOf("G1"), 50);
    EXPECT_EQ(hitPointsOf("G2"), 50);
}

TEST_F(ContentLibraryTest, BrokenRemovedAndMendedFilesAreReportedAtEveryLoad)
{
    write("scenes/Level.json", "{\"scene\": \"Level\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}");
    for (int i = 0; i < 2; ++i) {
        const std::string log = loadLevel();
        EXPECT_NE(log.find("scenes/Level.json"), std::string::npos) << log;
        EXPECT_NE(log.find("line 3"), std::string::npos) << log;
    }

    write("scenes/Level.json", scene(7));
    EXPECT_EQ(loadLevel(), "");
    EXPECT_EQ(hitPointsOf("A"), 7);

    fs::remove(root / "scenes/Level.json");
    for (int i = 0; i < 2; ++i) {
        const std::string log = loadLevel();
        EXPECT_NE(log.find("scenes/Level.json: file not found"), std::string::npos) << log;
        EXPECT_EQ(hitPointsOf("A"), -1) << "a removed file must not load from memory";
    }

    write("scenes/Level.json", scene(8));
    loadLevel();
    EXPECT_EQ(hitPointsOf("A"), 8);
}

TEST_F(ContentLibraryTest, ATextHandedInReplacesTheKeptDocument)
{
    library->addText("scenes/Level.json", scene(1));
    EXPECT_EQ(library->load("scenes/Level.json"), library->load("scenes/Level.json"));
    // No file is ever written in this test, and both texts have the same length, so the handed-in
    // text itself has to displace the kept document.
    library->addText("scenes/Level.json", scene(2));
    loadLevel();
    EXPECT_EQ(hitPointsOf("A"), 2);
}

} // namespace
