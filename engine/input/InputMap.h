#pragma once
// Named axes and buttons and the controls behind them, read from
// content/input/InputMap.json. Several entries may share a name (keyboard,
// mouse and pad for "Horizontal"); the input service reports the strongest.
//
//   {"axes": [
//     {"name": "Horizontal", "positive": ["d", "right"], "negative": ["a", "left"],
//      "sensitivity": 3, "gravity": 3, "snap": true},
//     {"name": "Horizontal", "padAxis": "leftx", "deadZone": 0.19},
//     {"name": "Mouse X", "mouse": "x", "scale": 0.1},
//     {"name": "Fire1", "positive": ["mouse 0", "pad righttrigger"]}]}
//
// Control names: lower-case key names as SDL spells them ("w", "space",
// "left shift", "escape", "1"), "mouse 0" (left), "mouse 1" (right) and
// "mouse 2" (middle), and "pad " plus an SDL
// game-controller button ("pad a", "pad dpup") or trigger ("pad righttrigger",
// held past half way).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct InputAxis {
    enum class Source { Keys, Mouse, PadAxis };
    enum class MouseAxis { X, Y, Wheel };

    std::string name;
    Source source = Source::Keys;
    // Keys: the value runs towards +1 / -1 while a control is held at
    // `sensitivity` units per second and back to 0 at `gravity`; `snap` jumps
    // to 0 first when the direction reverses.
    std::vector<std::string> positive;
    std::vector<std::string> negative;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = false;
    // Mouse: motion in pixels (wheel in notches) times `scale`.
    MouseAxis mouse = MouseAxis::X;
    // Pad: an SDL game-controller axis ("leftx", "righty", "lefttrigger").
    std::string padAxis;
    float deadZone = 0.0f;  // smoothed reading only; the raw reading has none
    float scale = 1.0f;
    bool invert = false;
};

// A name of the map resolved once, so reading it each frame needs no lookup.
// Valid until the map is replaced (InputMap::serial() changes).
struct InputAxisId {
    int index = -1;
    bool valid() const { return index >= 0; }
};

class InputMap {
public:
    // Replaces the map. On failure the map is left empty and `errors` holds one
    // line per problem: "<source>: <JSON path>: <reason>".
    bool parse(std::string_view json, const std::string& source, std::vector<std::string>& errors);
    bool load(const std::string& path, std::vector<std::string>& errors);

    const std::vector<InputAxis>& axes() const { return axes_; }
    // Indices into axes() of the entries with that name; nullptr if none.
    const std::vector<int>* find(std::string_view name) const;
    InputAxisId id(std::string_view name) const;
    // The entries of a valid id of this map.
    const std::vector<int>& entries(InputAxisId id) const { return groups_[size_t(id.index)]; }
    bool holds(InputAxisId id) const { return id.index >= 0 && size_t(id.index) < groups_.size(); }
    // Changes whenever the map is replaced, so ids can be resolved again.
    unsigned serial() const { return serial_; }

    static bool isControlName(std::string_view name);
    static bool isPadAxisName(std::string_view name);
    static bool isPadButtonName(std::string_view name);

private:
    void clear();

    std::vector<InputAxis> axes_;
    std::vector<std::vector<int>> groups_;  // entries per name, by id
    std::map<std::string, int, std::less<>> byName_;
    unsigned serial_ = 0;
};

} // namespace eng
