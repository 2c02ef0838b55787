/*
 * Walks reflected fields and builds a JSON tree from them, using a stack of frames to know where
 * the next value lands. The visit methods pass their value to put, which assigns it to the place
 * slot finds from the top frame. Records and array elements push a frame of their own and pop it
 * when done. The frames hold raw pointers into the tree being built, so they are filled and
 * cleared within one write call.
 */
#include "engine/content/JsonWriter.h"

#include "engine/content/JsonConvert.h"
#include "engine/content/ReferencePath.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

using Json = nlohmann::json;

Json JsonWriter::write(Component& component)
{
    return write([&](Reflector& r) { component.reflect(r); });
}

Json JsonWriter::write(const std::function<void(Reflector&)>& reflect)
{
    Json out = Json::object();
    frames_.clear();
    frames_.push_back({&out, false});
    reflect(*this);
    frames_.clear();
    return out;
}

Json& JsonWriter::slot(const char* name)
{
    Frame& f = frames_.back();
    // An array element has no key, so its frame stands for the value itself and the name is
    // ignored.
    if (f.element) return *f.node;
    return (*f.node)[name];
}

void JsonWriter::visit(const char* name, bool& v) { put(name, v); }
void JsonWriter::visit(const char* name, int& v) { put(name, v); }
void JsonWriter::visit(const char* name, float& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, double& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, std::string& v) { put(name, v); }
void JsonWriter::visit(const char* name, Vec2& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, Vec3& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, Vec4& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, Quat& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, LayerMask& v) { put(name, toJson(v)); }
void JsonWriter::visit(const char* name, AssetPath& v) { put(name, v.path); }

void JsonWriter::visit(const char* name, RefBase& v)
{
    GameObject* owner = v.ownerObject();
    if (!owner) {
        put(name, nullptr);
        return;
    }
    put(name, ReferencePath::pathOf(*owner));
}

void JsonWriter::visitEnum(const char* name, int& v, const char* const* names, int count)
{
    if (v >= 0 && v < count) put(name, names[v]);
    else put(name, v);  // out of the table: keep the number so the reader reports it
}

void JsonWriter::beginRecord(const char* name)
{
    Json& s = slot(name);
    s = Json::object();
    // The new frame is not an element frame, so a record inside an array becomes the element and
    // its fields become members.
    frames_.push_back({&s, false});
}

void JsonWriter::endRecord()
{
    // The root frame stays, so slot still has a frame after an extra endRecord.
    if (frames_.size() > 1) frames_.pop_back();
}

void JsonWriter::visitArray(const char* name, ArrayAccess& a)
{
    Json& arr = slot(name);
    arr = Json::array();
    for (size_t i = 0; i < a.size(); ++i) {
        // Built in a local and moved in after its frame is popped, so no frame points into the
        // array while push_back may move its storage.
        Json element;
        frames_.push_back({&element, true});
        a.visitElement(i, *this);
        frames_.pop_back();
        arr.push_back(std::move(element));
    }
}

} // namespace eng
