/*
 * Learns a type's fields by running its reflect function against a Reflector that records each
 * name and kind and ignores the values. A stack of lists says where the next field goes: records
 * and arrays push a nested list while their contents are visited and pop it afterwards. The
 * resulting tree owns its strings, so it outlives the instance it was read from, and describe
 * prints it depth first.
 */
#include "engine/content/FieldSchema.h"

#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

namespace eng {

namespace {

class SchemaReflector : public Reflector {
public:
    explicit SchemaReflector(std::vector<FieldInfo>& out) { stack_.push_back(&out); }

    void visit(const char* name, bool&) override { add(name, "bool"); }
    void visit(const char* name, int&) override { add(name, "int"); }
    void visit(const char* name, float&) override { add(name, "float"); }
    void visit(const char* name, double&) override { add(name, "double"); }
    void visit(const char* name, std::string&) override { add(name, "string"); }
    void visit(const char* name, Vec2&) override { add(name, "vec2"); }
    void visit(const char* name, Vec3&) override { add(name, "vec3"); }
    void visit(const char* name, Vec4&) override { add(name, "vec4"); }
    void visit(const char* name, Quat&) override { add(name, "quat"); }
    void visit(const char* name, LayerMask&) override { add(name, "layermask"); }
    void visit(const char* name, AssetPath&) override { add(name, "asset"); }
    void visit(const char* name, RefBase& r) override { add(name, std::string("ref(") + r.targetTypeName() + ")"); }
    void visitInRange(const char* name, int&, int min, int max) override
    {
        add(name, "int(" + std::to_string(min) + " to " + std::to_string(max) + ")");
    }
    void visitInRange(const char* name, float&, float min, float max) override
    {
        add(name, "float(" + FormatFloat(min) + " to " + FormatFloat(max) + ")");
    }
    void visitEnum(const char* name, int&, const char* const* names, int count) override
    {
        std::string kind = "enum(";
        // The bar goes before each name but the first, so names a and b give "enum(a|b)".
        for (int i = 0; i < count; ++i) kind += (i ? "|" : "") + std::string(names[i]);
        add(name, kind + ")");
    }
    void beginRecord(const char* name) override
    {
        FieldInfo& f = add(name, "record");
        // This pointer stays good because fields land in the nested list until endRecord, so the
        // parent list cannot grow and move f.
        stack_.push_back(&f.fields);
    }
    void endRecord() override
    {
        // The root list is never popped, so add always has a list to write to.
        if (stack_.size() > 1) stack_.pop_back();
    }
    void visitArray(const char* name, ArrayAccess& a) override
    {
        FieldInfo& f = add(name, "array");
        std::vector<FieldInfo> element;
        size_t had = a.size();
        // An element must exist to be visited, so an empty array gets one for the moment.
        if (had == 0) a.resize(1);
        stack_.push_back(&element);
        // The next add takes the name "[]" and clears the flag, so for an array of records the
        // record is "[]" and its fields keep their own names.
        pendingElement_ = true;
        a.visitElement(0, *this);
        pendingElement_ = false;
        stack_.pop_back();
        if (had == 0) a.resize(0);
        // f is still valid here, as the element was collected in a local list and not in the one
        // that holds f.
        f.fields = std::move(element);
    }

private:
    FieldInfo& add(const char* name, std::string kind)
    {
        std::string n = name && *name ? name : "";
        if (pendingElement_) {
            n = "[]";
            pendingElement_ = false;
        }
        stack_.back()->push_back({n, std::move(kind), {}});
        return stack_.back()->back();
    }

    std::vector<std::vector<FieldInfo>*> stack_;
    bool pendingElement_ = false;
};

} // namespace

std::vector<FieldInfo> FieldSchema::of(const std::function<void(Reflector&)>& reflect)
{
    std::vector<FieldInfo> out;
    SchemaReflector r(out);
    reflect(r);
    return out;
}

std::vector<FieldInfo> FieldSchema::of(const ComponentType& type)
{
    if (!type.create) return {};
    auto instance = type.create();
    return of([&](Reflector& r) { instance->reflect(r); });
}

// Each level adds two spaces: a record aim holding a float range prints "aim: record", then "
// range: float".
std::string FieldSchema::describe(const std::vector<FieldInfo>& fields, int indent)
{
    std::string out;
    for (const FieldInfo& f : fields) {
        out += std::string(size_t(indent) * 2, ' ') + f.name + ": " + f.kind + "\n";
        out += describe(f.fields, indent + 1);
    }
    return out;
}

} // namespace eng
