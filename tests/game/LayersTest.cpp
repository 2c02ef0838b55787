// Dependencies run one way: a file of engine/ or game/ includes headers of its
// own folder and of lower layers only. The layers are the table of
// docs/architecture.md, so the page and the code cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One folder of the table with its layer number; a row that names several folders gives one Layer
// for each, all of the same rank. The folder keeps its closing slash so that a prefix match ends
// at a folder boundary: "game/kit/" does not match "game/kitchen/A.h".
struct Layer {
    std::string folder;  // "game/kit/"
    int rank = 0;
};

// The rows "| N | `folder/`, `folder/` | ... |" of the page's layer table.
std::vector<Layer> readLayerTable(const fs::path& page)
{
    std::vector<Layer> layers;
    // A page that cannot be opened yields no lines and so an empty list, which the test of the
    // real tree rejects before using it.
    std::ifstream in(page);
    // The first cell must be a number, which passes over the heading and the dashes below it.
    // Group 1 is the rank, group 2 the cell with the folders.
    const std::regex row(R"(^\|\s*(\d+)\s*\|([^|]*)\|)");
    // A folder counts if it stands in backticks, is written in lowercase letters and slashes and
    // ends in a slash; one with a digit or an underscore in its name would be passed over.
    const std::regex folder("`([a-z/]+/)`");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        const int rank = std::stoi(m[1]);
        // The regex iterator below keeps positions inside this string, so the cell needs a named
        // copy that lives as long as the loop.
        const std::string cell = m[2];
        for (std::sregex_iterator it(cell.begin(), cell.end(), folder), end; it != end; ++it)
            layers.push_back({(*it)[1], rank});
    }
    // Deepest folder first, so game/menus/armory/ wins over game/menus/.
    std::sort(layers.begin(), layers.end(),
              [](const Layer& a, const Layer& b) { return a.folder.size() > b.folder.size(); });
    return layers;
}

// Returns the first layer whose folder begins the path. That is the most specific one only because
// readLayerTable puts longer folders first: "game/menus/armory/Guns.h" gets rank 4 in the small
// tree below, not the 3 of "game/menus/". The result points into `layers`, so the vector must
// outlive it unchanged; it is null when no folder fits.
const Layer* layerOf(const std::vector<Layer>& layers, const std::string& path)
{
    for (const Layer& l : layers)
        if (path.compare(0, l.folder.size(), l.folder) == 0) return &l;
    return nullptr;
}

// Every include of a source file under `scanned` (folders relative to `root`)
// that reaches outside its own folder into the same or a higher layer, one
// line per fault: "game/kit/A.cpp:3: includes game/controls/B.h (layer 2, ...)".
std::vector<std::string> layerFaults(const fs::path& root, const std::vector<Layer>& layers,
                                     const std::vector<std::string>& scanned)
{
    std::vector<std::string> faults;
    // Group 1 is the opening mark, which tells quotes from angle brackets, and group 2 the path.
    // Since the match starts at the beginning of the line, with only blanks allowed before the #,
    // an include behind // does not count.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    // A path that starts with one of these is ours and must have a layer. Folders that the table
    // leaves out still belong here: an include of one is then reported as being in no layer
    // instead of passing for a library header.
    const std::vector<std::string> tops = {"engine/", "game/", "app/", "tests/", "bench/", "content/"};
    for (const std::string& top : scanned) {
        // Reported as a fault so that a renamed folder cannot make the check pass with nothing
        // scanned; the directory iterator would also throw on it.
        if (!fs::is_directory(root / top)) {
            faults.push_back(top + ": no such folder");
            continue;
        }
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            // Stored relative to the root and with forward slashes on every platform, because
            // layerOf compares them with the table's folders as plain text.
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inl"))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
        // Directory iteration has no fixed order; sorting gives the list of faults one that can be
        // compared.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            // Without a rank of its own the file cannot be judged, so it gets a single fault and
            // its includes are not read.
            const Layer* own = layerOf(layers, file);
            if (!own) {
                faults.push_back(file + ": its folder is in no layer of the table");
                continue;
            }
            std::ifstream in(root / file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[2];
                const bool quoted = m[1] == "\"";
                const bool fromRoot = std::any_of(tops.begin(), tops.end(), [&](const std::string& t) {
                    return target.compare(0, t.size(), t) == 0;
                });
                const std::string where = file + ":" + std::to_string(n) + ": includes " + target;
                if (!fromRoot) {
                    // Library headers come in angle brackets; our own are named from the source root.
                    if (quoted) faults.push_back(where + ": name it by its path from the source root");
                    continue;
                }
                // Pointers into the same vector are compared, so `theirs != own` means another
                // folder, not another rank. An include within game/controls/ passes, while one
                // from there into game/weapons/ fails, since 2 >= 2. A subfolder with its own row
                // is a separate layer: game/menus/ may not include game/menus/armory/ (4 >= 3),
                // but the reverse is fine.
                const Layer* theirs = layerOf(layers, target);
                if (!theirs) {
                    faults.push_back(where + ": a folder in no layer");
                } else if (theirs != own && theirs->rank >= own->rank) {
                    faults.push_back(where + " (layer " + std::to_string(theirs->rank) + ") from " + own->folder +
                                     " (layer " + std::to_string(own->rank) + ")");
                }
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(Layers, EveryIncludeOfEngineAndGameStaysInItsFolderOrGoesToALowerLayer)
{
    const fs::path root = TESSMOOR_SOURCE_DIR;
    const std::vector<Layer> layers = readLayerTable(root / "docs/architecture.md");
    ASSERT_FALSE(layers.empty()) << "docs/architecture.md has no layer table";

    // The table names real folders, and each folder once.
    for (const Layer& l : layers) {
        EXPECT_TRUE(fs::is_directory(root / l.folder)) << l.folder << " is in the table but not in the tree";
        // The entry counts itself, so 1 means no duplicate. With a folder listed twice, layerOf
        // would see just one of its two ranks.
        EXPECT_EQ(std::count_if(layers.begin(), layers.end(), [&](const Layer& o) { return o.folder == l.folder; }), 1)
            << l.folder << " is in the table twice";
    }
    // engine/ is the bottom and app/ the top of everything.
    const Layer* engine = layerOf(layers, "engine/");
    const Layer* app = layerOf(layers, "app/");
    ASSERT_TRUE(engine && app) << "the table needs engine/ and app/";
    // Strict on both sides: no other folder may share the rank of engine/ or of app/. Entries are
    // told apart by address, which leaves each of the two out of its own comparison.
    for (const Layer& l : layers) {
        if (&l != engine) {
            EXPECT_GT(l.rank, engine->rank) << l.folder;
        }
        if (&l != app) {
            EXPECT_LT(l.rank, app->rank) << l.folder;
        }
    }

    // app/ need not be scanned: being strictly the top, it may include every folder of the table.
    const std::vector<std::string> faults = layerFaults(root, layers, {"engine/", "game/"});
    EXPECT_TRUE(faults.empty()) << "includes against the layers of docs/architecture.md:\n" << joined(faults);
}

// The check itself, on a small tree with one fault of each kind.
TEST(Layers, TheCheckReportsUpwardAndSidewaysIncludesAndFilesOutsideTheTable)
{
    // The random number keeps two runs at the same time from writing into one tree.
    const fs::path root = fs::temp_directory_path() / ("tessmoor-layers-" + std::to_string(std::random_device{}()));
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    // These ranks decide the faults expected below. Two folders share layer 2 to allow a sideways
    // include, and game/props/ is left out on purpose.
    write("docs/architecture.md", "| layer | folders |\n|---|---|\n| 0 | `engine/` |\n| 1 | `game/kit/` |\n"
                                  "| 2 | `game/controls/`, `game/weapons/` |\n| 3 | `game/menus/` |\n"
                                  "| 4 | `game/menus/armory/` |\n| 5 | `app/` |\n");
    write("engine/core/Engine.h", "#include \"engine/core/Object.h\"\n#include <vector>\n");
    write("engine/core/Object.h", "#include \"game/kit/Player.h\"\n");                 // engine -> game
    write("game/kit/Player.h", "#include \"engine/core/Engine.h\"\n");
    write("game/kit/Player.cpp", "#include \"game/kit/Player.h\"\n"
                                 "// #include \"game/controls/Input.h\" (a comment is no include)\n"
                                 "#include \"game/controls/Input.h\"\n");               // upward
    write("game/controls/Input.h", "#include \"game/kit/Player.h\"\n  #  include <game/weapons/Gun.h>\n");  // sideways
    write("game/weapons/Gun.h", "#include \"Local.h\"\n#include \"app/Main.h\"\n");      // not from the root; app
    write("game/menus/Menu.h", "#include \"game/menus/armory/Guns.h\"\n");            // into its own subfolder's layer
    // Both includes go down, from 4 to 3 and to 2, so this file adds no fault.
    write("game/menus/armory/Guns.h", "#include \"game/menus/Menu.h\"\n#include \"game/weapons/Gun.h\"\n");
    // The include itself would be allowed; the file is reported because game/ alone has no row
    // that could take it in.
    write("game/props/Prop.h", "#include \"engine/core/Engine.h\"\n");                 // folder not in the table

    const std::vector<Layer> layers = readLayerTable(root / "docs/architecture.md");
    const std::vector<std::string> faults = layerFaults(root, layers, {"engine/", "game/"});
    // Removed before the comparison, so that a failing test leaves no files behind; the faults are
    // plain strings and no longer need the tree.
    fs::remove_all(root);

    const std::vector<std::string> expected = {
        "engine/core/Object.h:1: includes game/kit/Player.h (layer 1) from engine/ (layer 0)",
        "game/controls/Input.h:2: includes game/weapons/Gun.h (layer 2) from game/controls/ (layer 2)",
        "game/kit/Player.cpp:3: includes game/controls/Input.h (layer 2) from game/kit/ (layer 1)",
        "game/menus/Menu.h:1: includes game/menus/armory/Guns.h (layer 4) from game/menus/ (layer 3)",
        "game/props/Prop.h: its folder is in no layer of the table",
        "game/weapons/Gun.h:1: includes Local.h: name it by its path from the source root",
        "game/weapons/Gun.h:2: includes app/Main.h (layer 5) from game/weapons/ (layer 2)",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

} // namespace
