/*
 * Turns JSON text into clips and animator controllers, refusing the whole source at its first
 * mistake. Small helpers check one value's type and take its location as a path such as
 * /tracks/0/keys, which grows as the readers descend. Mistakes go through fail, which throws a
 * ReadError; the Problem overloads catch it and return null, and the string overloads turn that
 * Problem into one line of text. Controllers are read in the order parameters, states,
 * transitions, because later parts are checked against earlier ones.
 */
#include "engine/animation/AnimationReader.h"

#include "engine/animation/ActorPoses.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <initializer_list>

namespace eng {

namespace {

using Json = nlohmann::json;

// Carries a mistake from any depth to the entry points, which catch this type alone, so a reader
// must report through fail. An empty where means the text as a whole, as when it does not parse.
struct ReadError {
    std::string where;
    std::string what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ReadError{where, what}; }

// Extends a location by one step: index 0 added to /tracks gives /tracks/0, and the key blend
// added to an empty location gives /blend. The empty string is therefore the root.
std::string at(const std::string& where, std::string_view key) { return where + "/" + std::string(key); }
std::string at(const std::string& where, size_t index) { return where + "/" + std::to_string(index); }

// Refuses fields outside the list, so a misspelt name is an error instead of a silently missing
// value. A new field in the format must be added to the caller's list as well.
void expectObject(const Json& j, const std::string& where, std::initializer_list<const char*> allowed)
{
    if (!j.is_object()) fail(where.empty() ? "/" : where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) fail(at(where, it.key()), "unknown field");
    }
}

float number(const Json& j, const std::string& where)
{
    if (!j.is_number()) fail(where, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "expected a finite number");
    return float(v);
}

float optNumber(const Json& obj, const char* key, float fallback, const std::string& where)
{
    auto it = obj.find(key);
    return it == obj.end() ? fallback : number(*it, at(where, key));
}

std::string text(const Json& j, const std::string& where)
{
    if (!j.is_string()) fail(where, "expected a string");
    return j.get<std::string>();
}

std::string optText(const Json& obj, const char* key, const std::string& where)
{
    auto it = obj.find(key);
    return it == obj.end() ? std::string() : text(*it, at(where, key));
}

bool optBool(const Json& obj, const char* key, bool fallback, const std::string& where)
{
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) fail(at(where, key), "expected true or false");
    return it->get<bool>();
}

const Json& array(const Json& obj, const char* key, const std::string& where)
{
    // The result is a reference, so an absent key needs an array that outlives the call; callers
    // then loop zero times without a separate case. A found array lives inside obj, which must
    // stay alive while it is used.
    static const Json empty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) fail(at(where, key), "expected an array");
    return *it;
}

// Matches a name against the enum's name list and uses the position found as the enumerator's
// value, so the list must follow the declaration order from zero. For KeyInterpolation, "linear"
// is found at i = 2, which is Linear. The names passed on the way are collected, so a failed match
// can list them all.
template <class Enum>
Enum enumValue(const Json& j, const std::string& where)
{
    std::string s = text(j, where);
    const char* const* names = enumNames(Enum{});
    std::string choices;
    for (int i = 0; i < enumCount(Enum{}); ++i) {
        if (s == names[i]) return static_cast<Enum>(i);
        choices += (i ? ", " : "") + std::string(names[i]);
    }
    fail(where, "'" + s + "' is not one of " + choices);
}

// Both handlers leave by fail, so a parser exception reaches the entry points as a ReadError with
// an empty location. parse_error derives from exception and therefore has to be caught first.
Json parse(std::string_view source)
{
    try {
        return Json::parse(source.begin(), source.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's message carries the line and column.
        fail("", std::string("not valid JSON: ") + e.what());
    } catch (const Json::exception& e) {
        // A number beyond a double (1e999) is refused by the parser as out of range.
        fail("", std::string("not valid JSON: ") + e.what());
    }
}

std::string format(const std::string& source, const ReadError& e)
{
    return e.where.empty() ? source + ": " + e.what : source + ": " + e.where + ": " + e.what;
}

// ---- clips ----

struct PropertyInfo {
    const char* name;
    // A track writes the curves first, first + 1 and so on, count of them in all, which relies on
    // the x, y, z, w order of ClipProperty. For euler these are EulerX, EulerY and EulerZ.
    ClipProperty first;
    int count;
};

// A name with an axis drives one curve, a name without one drives the whole group. A quaternion
// has no single-axis names, so its four components come from one track and share their key times.
const PropertyInfo kProperties[] = {
    {"position", ClipProperty::PositionX, 3}, {"position.x", ClipProperty::PositionX, 1},
    {"position.y", ClipProperty::PositionY, 1}, {"position.z", ClipProperty::PositionZ, 1},
    {"euler", ClipProperty::EulerX, 3},       {"euler.x", ClipProperty::EulerX, 1},
    {"euler.y", ClipProperty::EulerY, 1},       {"euler.z", ClipProperty::EulerZ, 1},
    {"rotation", ClipProperty::RotationX, 4}, {"scale", ClipProperty::ScaleX, 3},
    {"scale.x", ClipProperty::ScaleX, 1},       {"scale.y", ClipProperty::ScaleY, 1},
    {"scale.z", ClipProperty::ScaleZ, 1},
};

const PropertyInfo& property(const Json& j, const std::string& where)
{
    std::string s = text(j, where);
    std::string choices;
    for (const auto& p : kProperties) {
        if (s == p.name) return p;
        choices += (choices.empty() ? "" : ", ") + std::string(p.name);
    }
    fail(where, "'" + s + "' is not one of " + choices);
}

// A number for one component, or an array of exactly `count` numbers.
void components(const Json& j, int count, float* out, const std::string& where)
{
    // One component may be written 2.5 or [2.5]; more need an array of the exact size. For
    // rotation, three numbers are refused because count is 4.
    if (count == 1 && j.is_number()) {
        out[0] = number(j, where);
        return;
    }
    if (!j.is_array() || int(j.size()) != count)
        fail(where, count == 1 ? "expected a number" : "expected an array of " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i) out[i] = number(j[size_t(i)], at(where, size_t(i)));
}

// Reads one track into as many curves as its property has components. Keys are split by component:
// each key adds one Keyframe at the same time to every curve, and the curves are moved into the
// clip only after the last key has been read.
void readTrack(const Json& j, const std::string& where, AnimationClip& clip)
{
    expectObject(j, where, {"path", "property", "interpolation", "keys"});
    if (!j.contains("property")) fail(where, "missing 'property'");
    std::string path = optText(j, "path", where);
    const PropertyInfo& prop = property(j["property"], at(where, "property"));
    KeyInterpolation interp = KeyInterpolation::Auto;
    if (j.contains("interpolation")) interp = enumValue<KeyInterpolation>(j["interpolation"], at(where, "interpolation"));
    const Json& keys = array(j, "keys", where);
    if (keys.empty()) fail(at(where, "keys"), "expected at least one key");

    const int n = prop.count;
    std::vector<AnimationCurve> curves(static_cast<size_t>(n));
    for (size_t k = 0; k < keys.size(); ++k) {
        const std::string kw = at(at(where, "keys"), k);
        const Json& key = keys[k];
        float time = 0;
        // Four slots hold the widest property, rotation. The zeros matter: a key that gives only
        // one tangent keeps slope 0 on the other side, and keys written as arrays keep both at 0.
        float value[4] = {}, in[4] = {}, out[4] = {};
        // The key's interpolation is settled in steps: the track's setting, then smooth if the key
        // has a tangent, then the key's own setting, which wins over both. So a key with
        // outTangent in a linear track is smooth unless it says otherwise.
        KeyInterpolation ki = interp;
        if (key.is_array()) {
            // For position n is 3, so a key has four numbers: [0.5, 1, 2, 3] puts 1, 2 and 3 on x,
            // y and z at 0.5 seconds.
            if (int(key.size()) != n + 1)
                fail(kw, "expected " + std::to_string(n + 1) + " numbers: the time, then the value");
            time = number(key[0], at(kw, size_t(0)));
            for (int i = 0; i < n; ++i) value[i] = number(key[size_t(i) + 1], at(kw, size_t(i) + 1));
        } else if (key.is_object()) {
            expectObject(key, kw, {"time", "value", "inTangent", "outTangent", "interpolation"});
            if (!key.contains("time") || !key.contains("value")) fail(kw, "a key needs 'time' and 'value'");
            time = number(key["time"], at(kw, "time"));
            components(key["value"], n, value, at(kw, "value"));
            bool tangents = key.contains("inTangent") || key.contains("outTangent");
            if (key.contains("inTangent")) components(key["inTangent"], n, in, at(kw, "inTangent"));
            if (key.contains("outTangent")) components(key["outTangent"], n, out, at(kw, "outTangent"));
            if (tangents) ki = KeyInterpolation::Smooth;
            if (key.contains("interpolation"))
                ki = enumValue<KeyInterpolation>(key["interpolation"], at(kw, "interpolation"));
        } else {
            fail(kw, "expected [time, value...] or an object");
        }
        if (time < 0) fail(kw, "a key's time cannot be negative");
        for (int i = 0; i < n; ++i) curves[size_t(i)].addKey(Keyframe{time, value[i], in[i], out[i], ki});
    }
    for (int i = 0; i < n; ++i)
        clip.setCurve(path, static_cast<ClipProperty>(int(prop.first) + i), std::move(curves[size_t(i)]));
}

void readEvent(const Json& j, const std::string& where, AnimationClip& clip)
{
    expectObject(j, where, {"time", "function", "int", "float", "string"});
    if (!j.contains("time") || !j.contains("function")) fail(where, "an event needs 'time' and 'function'");
    AnimationEvent e;
    e.time = number(j["time"], at(where, "time"));
    if (e.time < 0) fail(at(where, "time"), "cannot be negative");
    e.function = text(j["function"], at(where, "function"));
    if (e.function.empty()) fail(at(where, "function"), "cannot be empty");
    // The three argument fields exclude each other; counting them first means the order of the
    // tests below does not matter. With none of them, the argument stays default-constructed.
    int args = int(j.contains("int")) + int(j.contains("float")) + int(j.contains("string"));
    if (args > 1) fail(where, "an event takes at most one of 'int', 'float' and 'string'");
    if (j.contains("int")) {
        // A number written 2.0 is refused here, since the parser stores it as floating point;
        // 'float' takes 2 as well as 2.0.
        if (!j["int"].is_number_integer()) fail(at(where, "int"), "expected a whole number");
        e.argument = MethodArg(j["int"].get<int>());
    } else if (j.contains("float")) {
        e.argument = MethodArg(number(j["float"], at(where, "float")));
    } else if (j.contains("string")) {
        e.argument = MethodArg(text(j["string"], at(where, "string")));
    }
    clip.addEvent(std::move(e));
}

// ---- controllers ----

AnimatorCondition readCondition(const Json& j, const std::string& where, const AnimatorController& c)
{
    expectObject(j, where, {"parameter", "trigger", "is", "greater", "less", "equals", "notEquals"});
    AnimatorCondition cond;
    if (j.contains("trigger")) {
        if (j.size() != 1) fail(where, "a trigger condition has only 'trigger'");
        cond.parameter = text(j["trigger"], at(where, "trigger"));
        cond.test = AnimatorCondition::Test::IsTrue;
        // The lookup needs the controller's parameters to be in place, so they have to be read
        // before the transitions; otherwise a parameter of the wrong type would go unnoticed.
        const AnimatorParameter* p = c.findParameter(cond.parameter);
        if (p && p->type != AnimatorParameterType::Trigger)
            fail(at(where, "trigger"), "parameter '" + cond.parameter + "' is not a trigger");
        return cond;
    }
    if (!j.contains("parameter")) fail(where, "a condition needs 'parameter' (or 'trigger')");
    cond.parameter = text(j["parameter"], at(where, "parameter"));
    // Unknown fields and 'trigger' are already excluded, so with exactly two fields the other one
    // must be a test. The branches below can count on finding it: a condition with 'parameter' and
    // 'less' falls past 'is' and matches the second table row.
    if (j.size() != 2) fail(where, "a condition has 'parameter' and one of is, greater, less, equals, notEquals");
    if (j.contains("is")) {
        if (!j["is"].is_boolean()) fail(at(where, "is"), "expected true or false");
        cond.test = j["is"].get<bool>() ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse;
    } else {
        static const std::pair<const char*, AnimatorCondition::Test> tests[] = {
            {"greater", AnimatorCondition::Test::Greater},
            {"less", AnimatorCondition::Test::Less},
            {"equals", AnimatorCondition::Test::Equals},
            {"notEquals", AnimatorCondition::Test::NotEquals},
        };
        for (const auto& [key, test] : tests)
            if (j.contains(key)) {
                cond.test = test;
                cond.value = number(j[key], at(where, key));
            }
    }
    return cond;
}

AnimatorStateDef readState(const Json& j, const std::string& where, AnimationLibrary& library)
{
    expectObject(j, where, {"name", "pose", "clip", "speed", "blend", "final", "rootVelocity"});
    AnimatorStateDef s;
    if (!j.contains("name")) fail(where, "a state needs a 'name'");
    s.name = text(j["name"], at(where, "name"));
    // Both names are reserved: a transition writes "any" for a source that is no particular state
    // and stores it as an empty name, so a state called either could not be told apart from that.
    if (s.name.empty() || s.name == "any") fail(at(where, "name"), "'" + s.name + "' cannot name a state");
    if (j.contains("pose") && j.contains("clip")) fail(where, "a state has a 'pose' or a 'clip', not both");
    if (j.contains("pose")) {
        s.pose = text(j["pose"], at(where, "pose"));
        if (!ActorPoses::isKnown(s.pose)) fail(at(where, "pose"), "unknown pose '" + s.pose + "' (" + ActorPoses::knownNames() + ")");
    }
    if (j.contains("clip")) {
        std::string clipPath = text(j["clip"], at(where, "clip"));
        // Loads the clip through the library's cache while the controller is still being read, so
        // states naming the same path share one clip. A clip that fails makes the whole controller
        // fail.
        s.clip = library.clip(AssetPath{clipPath});
        if (!s.clip) fail(at(where, "clip"), "clip " + clipPath + " could not be loaded");
    }
    s.speed = optNumber(j, "speed", 1.0f, where);
    // Left out, blend becomes -1, which keeps it distinct from an authored 0; the controller's own
    // blend is not copied in here.
    s.blend = optNumber(j, "blend", -1.0f, where);
    s.final = optBool(j, "final", false, where);
    if (j.contains("rootVelocity")) {
        float v[3];
        components(j["rootVelocity"], 3, v, at(where, "rootVelocity"));
        s.rootVelocity = Vec3(v[0], v[1], v[2]);
    }
    return s;
}

} // namespace

// Produces a single line for logs, such as "walk.json: /tracks/0/keys: expected at least one key".
// error is written only on failure.
std::shared_ptr<AnimationClip> AnimationReader::readClip(std::string_view source, const std::string& name,
                                                         std::string& error)
{
    Problem problem;
    auto clip = readClip(source, name, problem);
    if (!clip) error = format(name, ReadError{problem.path, problem.reason});
    return clip;
}

std::shared_ptr<AnimatorController> AnimationReader::readController(std::string_view source, const std::string& name,
                                                                    AnimationLibrary& library, std::string& error)
{
    Problem problem;
    auto controller = readController(source, name, library, problem);
    if (!controller) error = format(name, ReadError{problem.path, problem.reason});
    return controller;
}

std::shared_ptr<AnimationClip> AnimationReader::readClip(std::string_view source, const std::string& name,
                                                         Problem& problem)
{
    try {
        Json j = parse(source);
        expectObject(j, "", {"name", "length", "frameRate", "wrapMode", "tracks", "events"});
        // The file's stem is the name unless the JSON gives one: animations/walk.json becomes
        // walk. The empty test below covers both sources.
        auto clip = std::make_shared<AnimationClip>(std::filesystem::path(name).stem().string());
        if (j.contains("name")) clip->setName(text(j["name"], "/name"));
        if (clip->name().empty()) fail("/name", "cannot be empty");
        float length = optNumber(j, "length", 0.0f, "");
        if (length < 0) fail("/length", "cannot be negative");
        clip->setLength(length);
        float fps = optNumber(j, "frameRate", 30.0f, "");
        if (fps <= 0) fail("/frameRate", "must be above 0");
        clip->setFrameRate(fps);
        if (j.contains("wrapMode")) clip->setWrapMode(enumValue<WrapMode>(j["wrapMode"], "/wrapMode"));
        const Json& tracks = array(j, "tracks", "");
        // The clip is filled in place; on a failure the exception drops the only pointer to it, so
        // no half-read clip gets out.
        for (size_t i = 0; i < tracks.size(); ++i) readTrack(tracks[i], at("/tracks", i), *clip);
        const Json& events = array(j, "events", "");
        for (size_t i = 0; i < events.size(); ++i) readEvent(events[i], at("/events", i), *clip);
        return clip;
    } catch (const ReadError& e) {
        problem = {e.where, e.what};
        return nullptr;
    }
}

std::shared_ptr<AnimatorController> AnimationReader::readController(std::string_view source, const std::string& name,
                                                                    AnimationLibrary& library, Problem& problem)
{
    try {
        Json j = parse(source);
        expectObject(j, "", {"name", "defaultState", "blend", "flagStates", "parameters", "states", "transitions"});
        auto c = std::make_shared<AnimatorController>();
        c->name = j.contains("name") ? text(j["name"], "/name") : std::filesystem::path(name).stem().string();
        c->blend = optNumber(j, "blend", 0.25f, "");
        if (c->blend < 0) fail("/blend", "cannot be negative");
        c->flagStates = optBool(j, "flagStates", true, "");

        const Json& params = array(j, "parameters", "");
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string w = at("/parameters", i);
            expectObject(params[i], w, {"name", "type", "default"});
            AnimatorParameter p;
            if (!params[i].contains("name")) fail(w, "a parameter needs a 'name'");
            p.name = text(params[i]["name"], at(w, "name"));
            std::string type = params[i].contains("type") ? text(params[i]["type"], at(w, "type")) : "bool";
            if (type == "bool") p.type = AnimatorParameterType::Bool;
            else if (type == "float") p.type = AnimatorParameterType::Float;
            else if (type == "int") p.type = AnimatorParameterType::Int;
            else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
            else fail(at(w, "type"), "'" + type + "' is not one of bool, float, int, trigger");
            if (params[i].contains("default")) {
                const Json& d = params[i]["default"];
                // The default is held as a float whatever the parameter's type: true is 1, false
                // is 0, and a number goes through the usual check.
                p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : number(d, at(w, "default"));
            }
            if (c->findParameter(p.name)) fail(at(w, "name"), "parameter '" + p.name + "' is declared twice");
            c->parameters.push_back(p);
        }

        const Json& states = array(j, "states", "");
        if (states.empty()) fail("/states", "a controller needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            AnimatorStateDef s = readState(states[i], at("/states", i), library);
            if (c->findState(s.name) >= 0) fail(at(at("/states", i), "name"), "state '" + s.name + "' is declared twice");
            c->states.push_back(std::move(s));
        }
        // This can be checked only now that the states are in. Without the field, defaultState
        // keeps its initial value.
        if (j.contains("defaultState")) {
            c->defaultState = text(j["defaultState"], "/defaultState");
            if (c->findState(c->defaultState) < 0) fail("/defaultState", "no state named '" + c->defaultState + "'");
        }

        const Json& transitions = array(j, "transitions", "");
        for (size_t i = 0; i < transitions.size(); ++i) {
            const std::string w = at("/transitions", i);
            const Json& t = transitions[i];
            expectObject(t, w, {"from", "to", "when", "blend"});
            AnimatorTransition tr;
            // A missing 'from' and "any" both end as an empty source. Any other name must be a
            // declared state, so a misspelt one fails at load and not during play.
            tr.from = t.contains("from") ? text(t["from"], at(w, "from")) : "any";
            if (tr.from == "any") tr.from.clear();
            else if (c->findState(tr.from) < 0) fail(at(w, "from"), "no state named '" + tr.from + "'");
            if (!t.contains("to")) fail(w, "a transition needs 'to'");
            tr.to = text(t["to"], at(w, "to"));
            if (c->findState(tr.to) < 0) fail(at(w, "to"), "no state named '" + tr.to + "'");
            tr.blend = optNumber(t, "blend", -1.0f, w);
            const Json& when = array(t, "when", w);
            for (size_t k = 0; k < when.size(); ++k)
                tr.conditions.push_back(readCondition(when[k], at(at(w, "when"), k), *c));
            c->transitions.push_back(std::move(tr));
        }
        return c;
    } catch (const ReadError& e) {
        problem = {e.where, e.what};
        return nullptr;
    }
}

} // namespace eng
