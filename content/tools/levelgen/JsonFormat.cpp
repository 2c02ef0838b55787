/*
 * Turns a JSON tree into text by recursion: write tries each value as a single line first and
 * breaks it open only when that is too long, while orderedKeys gives both layouts the same key
 * order. formatJson starts at indent 0 and adds the final newline; writeContentFile puts finished
 * text on disk.
 */
#include "JsonFormat.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using Json = nlohmann::json;

// Compared with the value and its indent alone; a key in front and a trailing comma are not
// counted, so a line can run longer.
constexpr size_t kLineLimit = 110;

int rank(const std::string& key)
{
    static const char* const order[] = {"scene", "prefab", "type", "name", "tag", "layer", "active", "enabled",
                                        "position", "rotation", "scale", "fields", "overrides", "components",
                                        "children", "objects"};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (key == order[i]) return i;
    return 100;  // other keys after the known ones, alphabetically (the map's order)
}

std::vector<std::string> orderedKeys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto& [k, v] : object.items()) keys.push_back(k);
    // Stability matters: keys outside the table all tie at 100, and a plain sort could shuffle
    // them.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return rank(a) < rank(b);
    });
    return keys;
}

std::string inlineForm(const Json& v)
{
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const std::string& k : orderedKeys(v)) {
            out += first ? "" : ", ";
            first = false;
            out += Json(k).dump() + ": " + inlineForm(v[k]);
        }
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + inlineForm(v[i]);
        return out + "]";
    }
    return v.dump();
}

void write(const Json& v, int indent, std::string& out)
{
    const std::string one = inlineForm(v);
    // Scalars and empty containers go out inline at any length, as they have nothing to break. At
    // indent 2 a value of 108 characters still fits and one of 109 is split.
    if (one.size() + size_t(indent) <= kLineLimit || !(v.is_object() || v.is_array()) || v.empty()) {
        out += one;
        return;
    }
    const std::string pad(size_t(indent + 1), ' ');
    if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            write(v[i], indent + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(indent), ' ') + "]";
        return;
    }
    out += "{\n";
    const auto keys = orderedKeys(v);
    for (size_t i = 0; i < keys.size(); ++i) {
        out += pad + Json(keys[i]).dump() + ": ";
        write(v[keys[i]], indent + 1, out);
        out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + "}";
}

} // namespace

std::string formatJson(const nlohmann::json& value)
{
    std::string out;
    write(value, 0, out);
    out += "\n";
    return out;
}

void writeContentFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // an open file. Binary mode keeps newlines as they are.
        std::ofstream out(temp, std::ios::binary);
        if (!out || !(out << text) || !(out.flush()))
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot replace " + file.string() + ": " + ec.message());
}
