/*
 * Reads a JSON list of axis entries into axes_ and groups them by name, or leaves the map empty if
 * anything is wrong. Parsing first clears the old map, then passes each entry to readAxis, whose
 * field checks run through EntryReader, and stores the result only if no error line was added.
 * Lookups go from byName_ to a group index and from there to entry indices. Clearing also moves
 * serial_ on, because earlier ids and pointers no longer apply.
 */
#include "engine/input/InputMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 15> kPadButtons = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, 6> kPadAxes = {"leftx", "lefty", "rightx", "righty",
                                                      "lefttrigger", "righttrigger"};
// Named keys as SDL spells them, lower-cased. Letters, digits and F-keys are
// checked by pattern below.
constexpr std::array<std::string_view, 52> kKeyNames = {
    "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end",
    "pageup", "pagedown", "up", "down", "left", "right", "left shift", "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "left gui", "right gui", "capslock",
    "`", "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/", "keypad enter", "keypad 0",
    "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6", "keypad 7",
    "keypad 8", "keypad 9", "keypad +", "keypad -", "keypad *", "keypad /", "keypad .",
    "menu"};

template <size_t N> bool contains(const std::array<std::string_view, N>& list, std::string_view s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string lineAndColumn(std::string_view text, size_t byte)
{
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Collects errors for one entry with its JSON path.
struct EntryReader {
    // The object, error list and source name are held by reference and must outlive the reader;
    // the path is its own copy.
    const Json& obj;
    std::string path;
    std::vector<std::string>& errors;
    const std::string& source;

    void fail(const std::string& field, const std::string& reason) const
    {
        // An empty field blames the entry itself. Path "/axes/2" with field "positive/0" gives
        // "<source>: /axes/2/positive/0: <reason>".
        errors.push_back(source + ": " + path + (field.empty() ? "" : "/" + field) + ": " + reason);
    }
    bool has(const char* key) const { return obj.contains(key); }
    void number(const char* key, float& out) const
    {
        // A missing key is no error and leaves `out` alone, so the defaults of InputAxis stand.
        if (!has(key)) return;
        const Json& v = obj.at(key);
        if (!v.is_number()) return fail(key, "expected a number");
        out = v.get<float>();
    }
    void boolean(const char* key, bool& out) const
    {
        if (!has(key)) return;
        const Json& v = obj.at(key);
        if (!v.is_boolean()) return fail(key, "expected true or false");
        out = v.get<bool>();
    }
    // False means either missing or of the wrong type, but only the wrong type is reported here. A
    // caller that requires the field must report its absence itself.
    bool string(const char* key, std::string& out) const
    {
        if (!has(key)) return false;
        const Json& v = obj.at(key);
        if (!v.is_string()) { fail(key, "expected a string"); return false; }
        out = v.get<std::string>();
        return true;
    }
    void controls(const char* key, std::vector<std::string>& out) const
    {
        if (!has(key)) return;
        const Json& v = obj.at(key);
        if (!v.is_array()) return fail(key, "expected a list of control names");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string field = std::string(key) + "/" + std::to_string(i);
            // A bad element is reported and skipped so that the rest of the list is still checked
            // in the same run.
            if (!v[i].is_string()) { fail(field, "expected a control name"); continue; }
            std::string name = v[i].get<std::string>();
            if (!InputMap::isControlName(name)) { fail(field, "unknown control name '" + name + "'"); continue; }
            out.push_back(std::move(name));
        }
    }
};

bool readAxis(const Json& obj, const std::string& path, const std::string& source,
              std::vector<std::string>& errors, InputAxis& axis)
{
    // The list may already hold errors from earlier entries, so success means that it has not
    // grown, not that it is empty.
    size_t before = errors.size();
    EntryReader r{obj, path, errors, source};
    if (!obj.is_object()) {
        r.fail("", "expected an object");
        // Leave now: the loop below asks iterators for their key, which nlohmann::json allows on
        // objects only.
        return false;
    }
    static const char* const known[] = {"name", "positive", "negative", "sensitivity", "gravity", "snap",
                                        "mouse", "padAxis", "deadZone", "scale", "invert"};
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known))
            r.fail(it.key(), "unknown field");

    // A name of the wrong type yields two lines, one from string() and one from here.
    if (!r.string("name", axis.name) || axis.name.empty()) r.fail("name", "every entry needs a name");

    // Positive and negative together count as one kind, so an entry may give either or both.
    bool keys = r.has("positive") || r.has("negative");
    int kinds = int(keys) + int(r.has("mouse")) + int(r.has("padAxis"));
    // No early return: the remaining fields are still read, so one run reports as many problems as
    // it can.
    if (kinds != 1) r.fail("", "give exactly one of positive/negative, mouse or padAxis");

    // When several kinds are given, the first match in this order is read; the entry has already
    // failed by then. A "mouse" of the wrong type falls through to the padAxis test with its error
    // recorded.
    if (keys) {
        axis.source = InputAxis::Source::Keys;
        r.controls("positive", axis.positive);
        r.controls("negative", axis.negative);
    } else if (std::string m; r.string("mouse", m)) {
        axis.source = InputAxis::Source::Mouse;
        if (m == "x") axis.mouse = InputAxis::MouseAxis::X;
        else if (m == "y") axis.mouse = InputAxis::MouseAxis::Y;
        else if (m == "wheel") axis.mouse = InputAxis::MouseAxis::Wheel;
        else r.fail("mouse", "expected \"x\", \"y\" or \"wheel\", not '" + m + "'");
    } else if (r.string("padAxis", axis.padAxis)) {
        axis.source = InputAxis::Source::PadAxis;
        if (!InputMap::isPadAxisName(axis.padAxis)) r.fail("padAxis", "unknown pad axis '" + axis.padAxis + "'");
    }
    r.number("sensitivity", axis.sensitivity);
    r.number("gravity", axis.gravity);
    r.boolean("snap", axis.snap);
    r.number("deadZone", axis.deadZone);
    r.number("scale", axis.scale);
    r.boolean("invert", axis.invert);
    // These checks also run when the fields were absent, and the defaults of InputAxis pass them.
    // They apply to every source, so a bad deadZone rejects a mouse entry too.
    if (axis.deadZone < 0.0f || axis.deadZone >= 1.0f) r.fail("deadZone", "must be at least 0 and below 1");
    if (axis.sensitivity <= 0.0f) r.fail("sensitivity", "must be above 0");
    if (axis.gravity <= 0.0f) r.fail("gravity", "must be above 0");
    return errors.size() == before;
}

} // namespace

bool InputMap::isPadAxisName(std::string_view name) { return contains(kPadAxes, name); }
bool InputMap::isPadButtonName(std::string_view name) { return contains(kPadButtons, name); }

bool InputMap::isControlName(std::string_view name)
{
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return true;
    // Two or three characters starting with 'f' can only be a function key, as no listed key name
    // has that shape, so this branch decides alone. "f12" builds n as 1, then 12, and passes;
    // "f13" fails.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12;
    }
    if (name == "mouse 0" || name == "mouse 1" || name == "mouse 2") return true;
    if (name.starts_with("pad ")) {
        // The triggers are axes, but they may also act as buttons here. Sticks may not: "pad
        // leftx" is refused.
        std::string_view rest = name.substr(4);
        return isPadButtonName(rest) || rest == "lefttrigger" || rest == "righttrigger";
    }
    return contains(kKeyNames, name);
}

void InputMap::clear()
{
    axes_.clear();
    groups_.clear();
    byName_.clear();
    ++serial_;
}

bool InputMap::parse(std::string_view json, const std::string& source, std::vector<std::string>& errors)
{
    // Clearing first means that every failure return below leaves the map empty, with a new
    // serial.
    clear();
    const size_t before = errors.size();
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        errors.push_back(source + ": " + lineAndColumn(json, e.byte) + ": not valid JSON");
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double (1e999) is refused by the parser as out of range.
        errors.push_back(source + ": not valid JSON: " + e.what());
        return false;
    }
    // The tests must keep this order: operator[] with a key throws on a non-object and would
    // insert a null for a missing key.
    if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array()) {
        errors.push_back(source + ": /axes: expected a list of axis entries");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "axes") errors.push_back(source + ": /" + it.key() + ": unknown field");

    const Json& list = doc["axes"];
    if (list.empty()) errors.push_back(source + ": /axes: no axes: nothing could steer the game");
    std::vector<InputAxis> axes;
    for (size_t i = 0; i < list.size(); ++i) {
        InputAxis axis;
        if (readAxis(list[i], "/axes/" + std::to_string(i), source, errors, axis)) axes.push_back(std::move(axis));
    }
    // All or nothing: one bad entry or unknown field discards the good entries as well.
    if (errors.size() != before) return false;
    axes_ = std::move(axes);
    for (size_t i = 0; i < axes_.size(); ++i) {
        // emplace keeps an existing name's number, and a new name gets the index of the group
        // appended next. Entries Horizontal, Horizontal, Fire1 give groups {0, 1} and {2}, with
        // Horizontal as id 0 and Fire1 as id 1.
        auto [it, fresh] = byName_.emplace(axes_[i].name, int(groups_.size()));
        if (fresh) groups_.emplace_back();
        groups_[size_t(it->second)].push_back(int(i));
    }
    return true;
}

bool InputMap::load(const std::string& path, std::vector<std::string>& errors)
{
    // Binary mode keeps line endings untouched, so error positions count the file's own bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // parse() is not reached on this path, so the old map has to be dropped here.
        clear();
        errors.push_back(path + ": cannot open the input map");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, errors);
}

const std::vector<int>* InputMap::find(std::string_view name) const
{
    InputAxisId i = id(name);
    // The pointer leads into groups_ and dies with the next parse or load.
    return i.valid() ? &groups_[size_t(i.index)] : nullptr;
}

InputAxisId InputMap::id(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? InputAxisId{} : InputAxisId{it->second};
}

} // namespace eng
