// contentfixture SHIPPED FIXTURE OUT: builds a content folder for a scenario
// fixture. OUT gets the shipped content, each file hard-linked (or copied
// where links cannot be made), with the fixture's changes on top: a file of
// the fixture replaces the shipped file of the same path, and NAME.patch.json
// is a JSON patch (RFC 6902) applied to the shipped NAME.json. A patch's
// "test" operations make it fail loudly when the shipped file has moved on.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kPatchSuffix = ".patch.json";

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool readJson(const fs::path& file, nlohmann::json& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot read\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = nlohmann::json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        std::cerr << file.string() << ": not valid JSON\n";
        return false;
    }
    return true;
}

bool place(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) std::cerr << to.string() << ": " << ec.message() << "\n";
    return !ec;
}

bool patch(const fs::path& shipped, const fs::path& patchFile, const fs::path& to)
{
    nlohmann::json doc, ops;
    if (!readJson(shipped, doc) || !readJson(patchFile, ops)) return false;
    try {
        doc = doc.patch(ops);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << patchFile.string() << ": " << e.what() << "\n";
        return false;
    }
    std::ofstream out(to, std::ios::binary);
    out << doc.dump(1) << "\n";
    return bool(out);
}

// Mirrors one shipped folder into `out`, taking the fixture folder's changes.
bool mirror(const fs::path& shipped, const fs::path& fixture, const fs::path& out, std::set<fs::path>& used)
{
    fs::create_directories(out);
    bool ok = true;
    for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
        const std::string name = e.path().filename().string();
        const fs::path mine = fixture / name;
        if (e.is_directory()) {
            ok = mirror(e.path(), mine, out / name, used) && ok;
            continue;
        }
        const fs::path patchFile = fixture / (e.path().stem().string() + kPatchSuffix);
        if (fs::is_regular_file(mine)) {
            used.insert(mine);
            ok = place(mine, out / name) && ok;
        } else if (endsWith(name, ".json") && fs::is_regular_file(patchFile)) {
            used.insert(patchFile);
            ok = patch(e.path(), patchFile, out / name) && ok;
        } else {
            ok = place(e.path(), out / name) && ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: contentfixture SHIPPED_CONTENT FIXTURE OUT\n";
        return 2;
    }
    const fs::path shipped = argv[1], fixture = argv[2], out = argv[3];
    if (!fs::is_directory(shipped) || !fs::is_directory(fixture)) {
        std::cerr << "contentfixture: " << (fs::is_directory(shipped) ? fixture : shipped).string()
                  << " is not a folder\n";
        return 2;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    std::set<fs::path> used;
    bool ok = mirror(shipped, fixture, out, used);
    // A fixture file that changes nothing is a mistake: a misspelt name or a moved file.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fixture)) {
        if (!e.is_regular_file() || used.count(e.path())) continue;
        const fs::path rel = fs::relative(e.path(), fixture);
        const std::string name = rel.filename().string();
        if (endsWith(name, kPatchSuffix) || !fs::exists(shipped / rel)) {
            // New files are welcome (a fixture's own prefab); a patch needs its shipped file.
            if (endsWith(name, kPatchSuffix)) {
                std::cerr << e.path().string() << ": no shipped "
                          << (rel.parent_path() / (name.substr(0, name.size() - kPatchSuffix.size()) + ".json")).string()
                          << " to patch\n";
                ok = false;
            } else {
                fs::create_directories((out / rel).parent_path());
                ok = place(e.path(), out / rel) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}
