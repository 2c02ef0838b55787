#include "engine/content/JsonReader.h"

#include "engine/content/JsonConvert.h"
#include "engine/content/JsonPath.h"
#include "engine/content/NameList.h"
#include "engine/core/Component.h"

#include <algorithm>

namespace eng {

using Json = nlohmann::json;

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
    typeName_ = typeName;
    references_.clear();
    bindings_.clear();
    replacedArrays_.clear();
    failures_ = 0;
    frames_.clear();
    if (!fields.is_object()) {
        error(jsonPath, "expected an object of field values, got " + describeJson(fields));
        return;
    }
    frames_.push_back({&fields, jsonPath, "", "", false, {}});
    reflect(*this);
    if (!frames_.empty()) checkUnknown(frames_.front());
    frames_.clear();
}

void JsonReader::error(const std::string& jsonPath, std::string reason)
{
    ++failures_;
    errors_.add(file_, jsonPath, std::move(reason));
}

JsonReader::Slot JsonReader::take(const char* name)
{
    if (frames_.empty()) return {};
    Frame& f = frames_.back();
    if (f.element) {
        // An element is visited once, under an empty name.
        Slot s{f.node, f.jsonPath, f.fieldPath};
        f.node = nullptr;
        return s;
    }
    // One buffer per record: names are only needed when a key turns out unknown.
    f.known.append(name);
    f.known.push_back('\0');
    if (!f.node) return {};
    auto it = f.node->find(name);
    if (it == f.node->end()) return {};
    ++f.found;
    return {&*it, jsonPathJoin(f.jsonPath, name), jsonPathJoin(f.fieldPath, name)};
}

template <class T> void JsonReader::readLeaf(const char* name, T& v)
{
    Slot s = take(name);
    if (!s.node) return;
    T value = v;
    std::string why = fromJson(*s.node, value);
    if (!why.empty()) {
        error(s.jsonPath, why);
        return;
    }
    v = value;
}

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
        v.reset();
        references_.push_back({s.fieldPath, "", s.jsonPath});
        return;
    }
    if (!s.node->is_string() || s.node->get_ref<const std::string&>().empty()) {
        error(s.jsonPath, std::string("expected a path to ") + v.targetTypeName() +
                              " (\"/Root/Child\", \"./Child\", \"../Sibling\") or null, got " + describeJson(*s.node));
        return;
    }
    references_.push_back({s.fieldPath, s.node->get<std::string>(), s.jsonPath});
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
        error(s.jsonPath, "unknown value '" + text + "'" + suggestion(text, all) + "; known: " + joinNames(all));
        return;
    }
    error(s.jsonPath, "expected one of " + joinNames(all) + ", got " + describeJson(*s.node));
}

void JsonReader::beginRecord(const char* name)
{
    Slot s = take(name);
    std::string recordName = name && *name ? name : (frames_.empty() ? "" : frames_.back().recordName);
    if (s.node && !s.node->is_object()) {
        error(s.jsonPath, "expected an object, got " + describeJson(*s.node));
        s.node = nullptr;
    }
    std::string fieldPath = s.node ? s.fieldPath : std::string();
    frames_.push_back({s.node, s.jsonPath, fieldPath, recordName, false, {}});
}

void JsonReader::endRecord()
{
    if (frames_.size() <= 1) return;  // unbalanced reflect: keep the root frame
    if (frames_.back().node) checkUnknown(frames_.back());
    frames_.pop_back();
}

void JsonReader::visitArray(const char* name, ArrayAccess& a)
{
    Slot s = take(name);
    if (!s.node) return;
    if (!s.node->is_array()) {
        error(s.jsonPath, "expected an array, got " + describeJson(*s.node));
        return;
    }
    if (s.node->size() > kMaxArrayElements) {
        error(s.jsonPath, "array has more than " + std::to_string(kMaxArrayElements) + " elements");
        return;
    }
    replacedArrays_.push_back(s.fieldPath);
    std::string recordName = name && *name ? name : (frames_.empty() ? "" : frames_.back().recordName);
    a.resize(s.node->size());
    for (size_t i = 0; i < s.node->size(); ++i) {
        frames_.push_back({&(*s.node)[i], jsonPathJoin(s.jsonPath, i), jsonPathJoin(s.fieldPath, i), recordName,
                           true, {}});
        a.visitElement(i, *this);
        frames_.pop_back();
    }
}

void JsonReader::bindingVisited(MethodBinding&)
{
    if (frames_.empty() || !frames_.back().node) return;
    bindings_.push_back({frames_.back().fieldPath, frames_.back().jsonPath});
}

void JsonReader::checkUnknown(const Frame& f)
{
    if (!f.node || !f.node->is_object() || f.found >= f.node->size()) return;
    std::vector<std::string> names;
    for (size_t start = 0; start < f.known.size();) {
        size_t end = f.known.find('\0', start);
        names.push_back(f.known.substr(start, end - start));
        start = end + 1;
    }
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (std::find(names.begin(), names.end(), it.key()) != names.end()) continue;
        std::string where = f.recordName.empty() ? " on " + typeName_ : " in '" + f.recordName + "' of " + typeName_;
        std::string known = names.empty() ? "; it has no fields" : "; known: " + joinNames(names);
        error(jsonPathJoin(f.jsonPath, it.key()),
              "unknown field '" + it.key() + "'" + where + suggestion(it.key(), names) + known);
    }
}

} // namespace eng
