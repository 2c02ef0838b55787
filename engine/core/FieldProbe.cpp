/*
 * Reads one field of a component as text, given a dotted path such as "items.2.count". The path is
 * split into parts, and a reflector walks the component's fields with depth_ marking the part to
 * match next. Records and arrays move depth_ forward, and the first leaf that matches the last
 * part stores its text, after which later visits do nothing. Authored fields are tried first, then
 * run-time state, then the enabled flag of a behaviour.
 */
#include "engine/core/FieldProbe.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathUtil.h"

#include <vector>

namespace eng {

namespace {

std::vector<std::string> splitPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= also yields the empty part after a trailing dot, and one empty part for an empty
    // path, so the list is never empty.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        parts.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// Callers pass the address of x, which relies on the components lying next to each other in
// memory.
std::string vecText(const float* v, int n)
{
    std::string s = "(";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + FormatFloat(v[i]);
    return s + ")";
}

// Walks the fields, following the path; records the text of the leaf it names.
class Probe : public Reflector {
public:
    explicit Probe(std::vector<std::string> parts) : parts_(std::move(parts)) {}
    std::optional<std::string> result;

    void visit(const char* n, bool& v) override { leaf(n, [&] { return std::string(v ? "true" : "false"); }); }
    void visit(const char* n, int& v) override { leaf(n, [&] { return std::to_string(v); }); }
    void visit(const char* n, float& v) override { leaf(n, [&] { return FormatFloat(v); }); }
    void visit(const char* n, double& v) override { leaf(n, [&] { return FormatFloat(float(v)); }); }
    void visit(const char* n, std::string& v) override { leaf(n, [&] { return v; }); }
    void visit(const char* n, Vec2& v) override { leaf(n, [&] { return vecText(&v.x, 2); }); }
    void visit(const char* n, Vec3& v) override { leaf(n, [&] { return vecText(&v.x, 3); }); }
    void visit(const char* n, Vec4& v) override { leaf(n, [&] { return vecText(&v.x, 4); }); }
    void visit(const char* n, Quat& v) override { leaf(n, [&] { return vecText(&v.x, 4); }); }
    void visit(const char* n, LayerMask& v) override { leaf(n, [&] { return std::to_string(v.bits); }); }
    void visit(const char* n, AssetPath& v) override { leaf(n, [&] { return v.path; }); }
    void visit(const char* n, RefBase& v) override
    {
        leaf(n, [&] {
            GameObject* o = v.ownerObject();
            return o ? o->name() : std::string("null");
        });
    }
    void visitEnum(const char* n, int& v, const char* const* names, int count) override
    {
        // A value outside the name table is shown as its number instead of indexing past the end.
        leaf(n, [&] { return v >= 0 && v < count ? std::string(names[v]) : std::to_string(v); });
    }
    void beginRecord(const char* n) override
    {
        if (elementPending_ && n[0] == '\0') {
            // A record element: its fields are matched against the rest of the path.
            elementPending_ = false;
            // visitArray has already moved depth_ past the index and takes it back itself; true
            // here would make endRecord subtract once more.
            entered_.push_back(false);
            return;
        }
        // One entry per open record, so that endRecord undoes exactly the steps taken, even if a
        // result was found in between.
        entered_.push_back(matches(n));
        if (entered_.back()) ++depth_;
    }
    void endRecord() override
    {
        if (entered_.back()) --depth_;
        entered_.pop_back();
    }
    // For "items.2.count", parts[0] names the array and parts[1] gives the index. depth_ goes from
    // 0 to 2, so the element's own fields are compared with "count".
    void visitArray(const char* n, ArrayAccess& a) override
    {
        if (!matches(n) || result) return;
        if (depth_ + 1 >= int(parts_.size())) {
            result = std::to_string(a.size());  // the array itself reads as its length
            return;
        }
        const std::string& next = parts_[size_t(depth_) + 1];
        if (next == "size") {
            result = std::to_string(a.size());
            return;
        }
        size_t index = 0;
        // A part that is not a number makes stoul throw; the path then simply finds nothing, as
        // with an index past the end.
        try { index = std::stoul(next); } catch (...) { return; }
        if (index >= a.size()) return;
        depth_ += 2;
        // Tells the next unnamed visit that it is the element itself: beginRecord for a record,
        // leaf for a plain value.
        elementPending_ = true;
        a.visitElement(index, *this);
        elementPending_ = false;
        depth_ -= 2;
    }

private:
    bool matches(const char* n) const
    {
        if (result) return false;
        return depth_ < int(parts_.size()) && parts_[size_t(depth_)] == n;
    }
    template <class F> void leaf(const char* n, F text)
    {
        if (result) return;
        if (elementPending_ && n[0] == '\0') {
            // A plain element matches only if the path stops at its index: "names.1" has two parts
            // and depth_ is 2.
            if (depth_ == int(parts_.size())) result = text();
            return;
        }
        // A named leaf must be the last part; a path that goes on beyond a plain value finds
        // nothing.
        if (depth_ == int(parts_.size()) - 1 && parts_[size_t(depth_)] == n) result = text();
    }

    std::vector<std::string> parts_;
    std::vector<bool> entered_;
    int depth_ = 0;
    bool elementPending_ = false;
};

} // namespace

// Returns no value when the path matches nothing.
std::optional<std::string> readField(Component& component, std::string_view path)
{
    Probe probe(splitPath(path));
    component.reflect(probe);
    if (!probe.result) {
        // A fresh probe, so the state walk starts again from the first part.
        Probe state(splitPath(path));
        component.reflectState(state);
        if (state.result) return state.result;
    }
    if (!probe.result && component.isBehaviour() && path == "enabled")
        return std::string(static_cast<Behaviour&>(component).enabled() ? "true" : "false");
    return probe.result;
}

} // namespace eng
