// `tessmoor validate` over a content folder on disk.
#include "ContentTestTypes.h"

#include "app/ValidateCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own content folder under the system temp directory. The random number in its
// name keeps runs that overlap from writing into each other's files.
class ValidateContentTest : public ::testing::Test {
protected:
    ValidateContentTest()
    {
        contenttest::registerContentTestTypes(types);
        root = fs::temp_directory_path() / ("tessmoor-validate-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    ~ValidateContentTest() override
    {
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void write(const std::string& path, const std::string& text)
    {
        // ofstream does not create missing folders, so the parent has to exist before the file is
        // opened.
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator reads it.
        std::ofstream(root / path) << text;
    }

    eng::TypeRegistry types;
    fs::path root;
};

} // namespace

TEST_F(ValidateContentTest, ChecksEveryFileAndReportsEachProblemOnItsLine)
{
    write("prefabs/guard.json", R"({"prefab": {"name": "Guard", "components": [{"type": "Target"}]}})");
    write("scenes/Good.json", R"({"scene": "Good", "objects": [{"prefab": "prefabs/guard.json"}]})");
    write("scenes/Bad.json", "{\"scene\": \"Bad\", \"objects\": [\n"
                             "  {\"name\": \"A\", \"components\": [{\"type\": \"Fields\", \"fields\": {\"hp\": 1}}]},\n"
                             "  {\"name\": \"B\", \"components\": [{\"type\": \"Links\", \"fields\": {\n"
                             "     \"onFire\": {\"target\": \"/A\", \"method\": \"Fire\"}}}]}\n"
                             "]}\n");
    write("input/map.json", R"({"axes": []})");
    write("broken.json", "{\"scene\": ");

    std::ostringstream out;
    // An empty path list means the whole content folder. The result is 1 for failure, not the
    // number of errors, which is four here.
    EXPECT_EQ(validateContent({}, types, out, root.string()), 1);
    std::string text = out.str();
    EXPECT_NE(text.find("scenes/Bad.json: /objects/0/components/0/fields/hp: unknown field 'hp' on Fields; known: "),
              std::string::npos) << text;
    // The position is that of the value, not of the key: on the second line of Bad.json the key
    // "hp" starts at column 62 and its 1 stands at column 68.
    EXPECT_NE(text.find("(line 2, column 68)"), std::string::npos) << text;
    EXPECT_NE(text.find("scenes/Bad.json: /objects/1/components/0/fields/onFire: no component of '/A' has a method "
                        "'Fire'; it has no methods callable by name (line 4, column 16)"),
              std::string::npos) << text;
    EXPECT_NE(text.find("broken.json: syntax error"), std::string::npos) << text;
    EXPECT_EQ(text.find("Good.json"), std::string::npos) << text;
    EXPECT_NE(text.find("input/map.json: /axes: no axes"), std::string::npos) << text;
    // The four objects are one in the prefab, one in Good and two in Bad. The four errors are hp,
    // onFire, the empty axes and the syntax error; broken.json cannot be parsed and counts as
    // other.
    EXPECT_NE(text.find("validate: 5 files (2 scenes, 1 prefabs, 1 input map, 1 other), 4 objects: 4 errors"),
              std::string::npos)
        << text;

    std::ostringstream good;
    // Given a single path, only that file is counted: the guard prefab it refers to does not show
    // up in the totals.
    EXPECT_EQ(validateContent({(root / "scenes/Good.json").string()}, types, good, root.string()), 0);
    EXPECT_NE(good.str().find("1 file (1 scenes, 0 prefabs, 0 other), 1 objects: no errors"), std::string::npos)
        << good.str();

    std::ostringstream missing;
    EXPECT_EQ(validateContent({(root / "scenes/None.json").string()}, types, missing, root.string()), 1);
    EXPECT_NE(missing.str().find("scenes/None.json: file not found"), std::string::npos) << missing.str();
}

TEST_F(ValidateContentTest, DumpPrintsTheSceneWithPrefabsExpanded)
{
    write("prefabs/guard.json", R"({"prefab": {"name": "Guard", "components": [{"type": "Fields", "fields": {"hitPoints": 5}}]}})");
    write("scenes/One.json", R"({"scene": "One", "objects": [
        {"prefab": "prefabs/guard.json", "name": "G", "overrides": {"components": {"Fields": {"speed": 9}}}}]})");
    ValidateRequest request;
    request.paths = {(root / "scenes/One.json").string()};
    request.contentDir = root.string();
    request.dump = true;
    std::ostringstream out;
    EXPECT_EQ(runValidateCommand(request, types, out), 0);
    std::string text = out.str();
    // The summary line follows the dump in the same stream, so the text is cut before it to leave
    // pure JSON for the parser.
    auto dumped = nlohmann::json::parse(text.substr(0, text.find("\nvalidate:")));
    const auto& g = dumped["objects"][0];
    EXPECT_EQ(g["name"], "G");
    EXPECT_EQ(g["components"][0]["type"], "Fields");
    // The override names only speed, so hitPoints must come through from the prefab: fields are
    // merged one by one, not replaced as a block.
    EXPECT_EQ(g["components"][0]["fields"]["hitPoints"], 5);
    EXPECT_EQ(g["components"][0]["fields"]["speed"], 9.0);
}
