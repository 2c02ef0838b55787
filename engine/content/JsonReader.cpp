/*
 * Walks a reflect() call over a JSON object and writes the values it finds into the visited
 * fields. A stack of frames mirrors the records and arrays being visited: a visit asks the top
 * frame for its value through take() and gets an empty slot when the JSON lacks it, so the field
 * keeps what it had. Failures go to error() with a path rebuilt from the frames, and reading goes
 * on with the next field. Reference paths and bindings are only recorded, for the caller to
 * collect before the next read() clears them.
 */
#include "engine/content/JsonReader.h"

#include "engine/content/JsonConvert.h"
#include "engine/content/JsonPath.h"
#include "engine/content/NameList.h"
#include "engine/core/Component.h"
#include "engine/math/MathUtil.h"

#include <algorithm>

namespace eng {

using Json = nlohmann::json;

namespace {

std::string numberText(int v) { return std::to_string(v); }
std::string numberText(float v) { return FormatFloat(v); }

} // namespace

// Arrays past this size are refused even when the parser let them through.
static constexpr size_t kMaxArrayElements = 100000;

JsonReader::JsonReader(std::string file, ContentErrors& errors) : file_(std::move(file)), errors_(errors) {}

void JsonReader::read(Component& component, const Json& fields, const std::string& jsonPath)
{
    read(component.typeName(), fields, jsonPath, [&](Reflector& r) { component.reflect(r); });
}

void JsonReader::read(const std::string& typeName, const Json& fields, const std::string& jsonPath,
                      const std::function<void(Reflector&)>& reflect)
{
    // The reader can be reused, so results of the previous read are dropped first. errors_ belongs
    // to the caller and keeps growing, which is why failures_ counts this read's problems
    // separately.
    typeName_ = typeName;
    basePath_ = jsonPath;
    references_.clear();
    bindings_.clear();
    replacedArrays_.clear();
    failures_ = 0;
    values_ = 0;
    frames_.clear();
    if (!fields.is_object()) {
        error(jsonPath, "expected an object of field values, got " + describeJson(fields));
        return;
    }
    frames_.push_back({&fields, -1, Frame::Join::None, {}, 0, false, {}, 0});
    reflect(*this);
    // endRecord() leaves the root frame alone, so its unknown keys are looked for here, after the
    // fields have been visited.
    if (!frames_.empty()) checkUnknown(0);
    frames_.clear();
}

void JsonReader::error(const std::string& jsonPath, std::string reason)
{
    ++failures_;
    errors_.add(file_, jsonPath, std::move(reason));
}

// Joins names and indices from the root frame down. With json set the path starts at basePath_,
// otherwise at the empty string: for basePath_ "/fields", element 2 of "targets" is
// "/fields/targets/2" or "/targets/2".
std::string JsonReader::framePath(int frame, bool json) const
{
    if (frame < 0) return "";
    const Frame& f = frames_[size_t(frame)];
    if (f.parent < 0) return json ? basePath_ : std::string();
    std::string up = framePath(f.parent, json);
    switch (f.join) {
    case Frame::Join::Name: return jsonPathJoin(up, f.name);
    case Frame::Join::Index: return jsonPathJoin(up, f.index);
    case Frame::Join::None: break;
    }
    return up;
}

// Takes the nearest enclosing name, passing over unnamed element frames: a record inside the array
// "targets" is reported as 'targets'. The loop stops before frame 0, so top-level fields give an
// empty string.
std::string JsonReader::recordNameOf(int frame) const
{
    for (int i = frame; i > 0; i = frames_[size_t(i)].parent)
        if (!frames_[size_t(i)].name.empty()) return frames_[size_t(i)].name;
    return "";
}

std::string JsonReader::pathOf(const Slot& s, bool json) const
{
    std::string at = framePath(s.frame, json);
    return s.name ? jsonPathJoin(at, s.name) : at;
}

// Finds the value for the next visit and counts it before conversion, so a value rejected later
// still counts. An empty slot tells the caller to leave the field alone.
JsonReader::Slot JsonReader::take(const char* name)
{
    if (frames_.empty()) return {};
    int index = int(frames_.size()) - 1;
    Frame& f = frames_.back();
    if (f.element) {
        // An element is visited once, under an empty name.
        Slot s{f.node, index, nullptr};
        f.node = nullptr;
        if (s.node) ++values_;
        return s;
    }
    // One buffer per record: names are only needed when a key turns out unknown.
    f.known.append(name);
    f.known.push_back('\0');
    if (!f.node) return {};
    auto it = f.node->find(name);
    if (it == f.node->end()) return {};
    ++f.found;
    ++values_;
    return {&*it, index, name};
}

// A nameless slot is an array element, whose frame already carries the index. Joining nothing
// keeps "/targets/2" from gaining a second segment when that element is a record.
void JsonReader::push(const Slot& s, const Json* node)
{
    frames_.push_back({node, s.frame, s.name ? Frame::Join::Name : Frame::Join::None, s.name ? s.name : "", 0, false,
                       {}, 0});
}

template <class T> void JsonReader::readLeaf(const char* name, T& v)
{
    Slot s = take(name);
    if (!s.node) return;
    // Conversion works on a copy, so a value that fails halfway cannot leave the field partly
    // changed.
    T value = v;
    std::string why = fromJson(*s.node, value);
    if (!why.empty()) {
        error(pathOf(s, true), why);
        return;
    }
    v = value;
}

// Both limits are accepted: with 0 to 10, 10 is stored, while 11 is reported and the field keeps
// its old value instead of being clamped.
template <class T> void JsonReader::readInRange(const char* name, T& v, T min, T max)
{
    Slot s = take(name);
    if (!s.node) return;
    T value = v;
    std::string why = fromJson(*s.node, value);
    if (why.empty() && (value < min || value > max))
        why = numberText(value) + " is out of range: the limit is " + numberText(min) + " to " + numberText(max);
    if (!why.empty()) {
        error(pathOf(s, true), why);
        return;
    }
    v = value;
}

void JsonReader::visitInRange(const char* name, int& v, int min, int max) { readInRange(name, v, min, max); }
void JsonReader::visitInRange(const char* name, float& v, float min, float max) { readInRange(name, v, min, max); }

void JsonReader::visit(const char* name, bool& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, int& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, float& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, double& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, std::string& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, Vec2& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, Vec3& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, Vec4& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, Quat& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, LayerMask& v) { readLeaf(name, v); }
void JsonReader::visit(const char* name, AssetPath& v) { readLeaf(name, v); }

void JsonReader::visit(const char* name, RefBase& v)
{
    Slot s = take(name);
    if (!s.node) return;
    if (s.node->is_null()) {
        // Null takes effect at once, yet a request with an empty target is still recorded so the
        // caller learns that the field was set.
        v.reset();
        references_.push_back({pathOf(s, false), "", pathOf(s, true)});
        return;
    }
    if (!s.node->is_string() || s.node->get_ref<const std::string&>().empty()) {
        error(pathOf(s, true), std::string("expected a path to ") + v.targetTypeName() +
                                   " (\"/Root/Child\", \"./Child\", \"../Sibling\") or null, got " +
                                   describeJson(*s.node));
        return;
    }
    references_.push_back({pathOf(s, false), s.node->get<std::string>(), pathOf(s, true)});
}

void JsonReader::visitEnum(const char* name, int& v, const char* const* names, int count)
{
    Slot s = take(name);
    if (!s.node) return;
    std::vector<std::string> all(names, names + count);
    if (s.node->is_string()) {
        const std::string& text = s.node->get_ref<const std::string&>();
        for (int i = 0; i < count; ++i)
            if (text == names[i]) {
                v = i;
                return;
            }
        error(pathOf(s, true), "unknown value '" + text + "'" + suggestion(text, all) + "; known: " + joinNames(all));
        return;
    }
    error(pathOf(s, true), "expected one of " + joinNames(all) + ", got " + describeJson(*s.node));
}

// Pushes a frame even when the key is missing or has the wrong type, so that endRecord() has one
// to pop. Its null node makes take() return empty slots for the fields inside.
void JsonReader::beginRecord(const char* name)
{
    Slot s = take(name);
    const Json* node = s.node;
    if (node && !node->is_object()) {
        error(pathOf(s, true), "expected an object, got " + describeJson(*node));
        node = nullptr;
    }
    push(s, node);
}

void JsonReader::endRecord()
{
    if (frames_.size() <= 1) return;  // unbalanced reflect: keep the root frame
    if (frames_.back().node) checkUnknown(int(frames_.size()) - 1);
    frames_.pop_back();
}

void JsonReader::visitArray(const char* name, ArrayAccess& a)
{
    Slot s = take(name);
    if (!s.node) return;
    if (!s.node->is_array()) {
        error(pathOf(s, true), "expected an array, got " + describeJson(*s.node));
        return;
    }
    if (s.node->size() > kMaxArrayElements) {
        error(pathOf(s, true), "array has more than " + std::to_string(kMaxArrayElements) + " elements");
        return;
    }
    // Noted only after the checks, since a refused array leaves the old elements in place. An
    // empty array does get here and resizes to 0.
    replacedArrays_.push_back(pathOf(s, false));
    // The array gets a frame of its own so its elements can name their place.
    const Json& array = *s.node;
    push(s, nullptr);
    int arrayFrame = int(frames_.size()) - 1;
    a.resize(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        frames_.push_back({&array[i], arrayFrame, Frame::Join::Index, {}, i, true, {}, 0});
        a.visitElement(i, *this);
        // Drops the element's frame and whatever visitElement() left open above it, so the next
        // element starts directly on the array's frame.
        frames_.resize(size_t(arrayFrame) + 1);
    }
    frames_.pop_back();
}

// A null node means the JSON does not set this binding, so nothing is recorded. Otherwise the
// innermost open frame gives its path.
void JsonReader::bindingVisited(MethodBinding&)
{
    if (frames_.empty() || !frames_.back().node) return;
    int top = int(frames_.size()) - 1;
    bindings_.push_back({framePath(top, false), framePath(top, true)});
}

void JsonReader::checkUnknown(int frame)
{
    const Frame& f = frames_[size_t(frame)];
    // A key that was asked for raised found by one, so 3 members with found at 3 leave no unknown
    // key. This counts on reflect() visiting a name once per record.
    if (!f.node || !f.node->is_object() || f.found >= f.node->size()) return;
    std::vector<std::string> names;
    // For "hp\0speed\0" the ends are 2 and 8, and start reaches 9, the size, which stops the loop.
    // The '\0' after the last name is what lets find() succeed there.
    for (size_t start = 0; start < f.known.size();) {
        size_t end = f.known.find('\0', start);
        names.push_back(f.known.substr(start, end - start));
        start = end + 1;
    }
    std::string record = recordNameOf(frame);
    std::string where = record.empty() ? " on " + typeName_ : " in '" + record + "' of " + typeName_;
    std::string known = names.empty() ? "; it has no fields" : "; known: " + joinNames(names);
    std::string base = framePath(frame, true);
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (std::find(names.begin(), names.end(), it.key()) != names.end()) continue;
        error(jsonPathJoin(base, it.key()), "unknown field '" + it.key() + "'" + where + suggestion(it.key(), names) + known);
    }
}

} // namespace eng
