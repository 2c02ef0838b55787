/*
 * Copies an object tree in two passes. copyStructure first creates all objects and components and
 * records which original each copy came from. cloneTree then copies the fields: a TapeWriter
 * reflects over the source and lists its values in order, and a TapeReader reflects over the copy
 * and takes them back in the same order. Fields wait for the second pass because a reference may
 * point to an object that comes later in the tree, whose copy must exist before it can be
 * remapped.
 */
#include "engine/core/Cloner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <unordered_map>
#include <variant>

namespace eng {

namespace {

// Holds the source's own target. It is translated to the copy only when the tape is read.
struct RefLeaf {
    Object* target;
};
using Leaf = std::variant<bool, int, float, double, std::string, Vec2, Vec3, Vec4, Quat, LayerMask,
                          AssetPath, RefLeaf, size_t>;

// Records every field of a component in visiting order.
class TapeWriter : public Reflector {
public:
    std::vector<Leaf> tape;
    void visit(const char*, bool& v) override { tape.emplace_back(v); }
    void visit(const char*, int& v) override { tape.emplace_back(v); }
    void visit(const char*, float& v) override { tape.emplace_back(v); }
    void visit(const char*, double& v) override { tape.emplace_back(v); }
    void visit(const char*, std::string& v) override { tape.emplace_back(v); }
    void visit(const char*, Vec2& v) override { tape.emplace_back(v); }
    void visit(const char*, Vec3& v) override { tape.emplace_back(v); }
    void visit(const char*, Vec4& v) override { tape.emplace_back(v); }
    void visit(const char*, Quat& v) override { tape.emplace_back(v); }
    void visit(const char*, LayerMask& v) override { tape.emplace_back(v); }
    void visit(const char*, AssetPath& v) override { tape.emplace_back(v); }
    void visit(const char*, RefBase& v) override { tape.emplace_back(RefLeaf{v.object()}); }
    void visitEnum(const char*, int& v, const char* const*, int) override { tape.emplace_back(v); }
    void beginRecord(const char*) override {}
    void endRecord() override {}
    void visitArray(const char*, ArrayAccess& a) override
    {
        // The size goes ahead of the elements so the reader knows how many follow. An int 5
        // followed by an array of the floats 1 and 2 gives the tape 5, size 2, 1, 2.
        tape.emplace_back(a.size());
        for (size_t i = 0; i < a.size(); ++i) a.visitElement(i, *this);
    }
};

// Plays a tape back into a component of the same type, remapping references.
class TapeReader : public Reflector {
public:
    TapeReader(const std::vector<Leaf>& tape, const std::unordered_map<Object*, Object*>& map)
        : tape_(tape), map_(map) {}

    void visit(const char*, bool& v) override { read(v); }
    void visit(const char*, int& v) override { read(v); }
    void visit(const char*, float& v) override { read(v); }
    void visit(const char*, double& v) override { read(v); }
    void visit(const char*, std::string& v) override { read(v); }
    void visit(const char*, Vec2& v) override { read(v); }
    void visit(const char*, Vec3& v) override { read(v); }
    void visit(const char*, Vec4& v) override { read(v); }
    void visit(const char*, Quat& v) override { read(v); }
    void visit(const char*, LayerMask& v) override { read(v); }
    void visit(const char*, AssetPath& v) override { read(v); }
    void visit(const char*, RefBase& v) override
    {
        RefLeaf leaf{nullptr};
        read(leaf);
        // A target inside the cloned tree is swapped for its copy. One that is not in the map,
        // such as an object elsewhere in the scene, stays shared with the original, and null stays
        // null.
        auto it = map_.find(leaf.target);
        v.assignFrom(it != map_.end() ? it->second : leaf.target);
    }
    void visitEnum(const char*, int& v, const char* const*, int) override { read(v); }
    void beginRecord(const char*) override {}
    void endRecord() override {}
    void visitArray(const char*, ArrayAccess& a) override
    {
        size_t n = 0;
        read(n);
        // The array must have its new size before its elements are visited, since visitElement
        // writes into existing slots. Extra elements that the new component started with are
        // removed here too.
        a.resize(n);
        for (size_t i = 0; i < n; ++i) a.visitElement(i, *this);
    }

private:
    // Takes the next value if its type matches, and otherwise leaves v as it was. The position
    // advances either way, so one mismatch does not shift the fields after it.
    template <class T> void read(T& v)
    {
        if (pos_ < tape_.size())
            if (auto* p = std::get_if<T>(&tape_[pos_])) v = *p;
        ++pos_;
    }
    const std::vector<Leaf>& tape_;
    const std::unordered_map<Object*, Object*>& map_;
    size_t pos_ = 0;
};


} // namespace

// A source component and its copy, waiting for the field pass.
struct Cloner::Pending {
    Component* source;
    Component* copy;
};

// Copies the object, then its components, then its children by recursion, adding to the same map
// and pending list throughout. Destroyed components and those the registry cannot create get no
// copy and no map entry.
std::unique_ptr<GameObject> Cloner::copyStructure(const GameObject& src, const TypeRegistry& types,
                                          std::unordered_map<Object*, Object*>& map,
                                          std::vector<Pending>& pending)
{
    auto dst = std::make_unique<GameObject>(src.name());
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->setActive(src.activeSelf());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    // The const_cast only serves the key type of the map. The Transform needs its own entry
    // because references can point to it directly, and it is not created in the component loop
    // below.
    map[const_cast<GameObject*>(&src)] = dst.get();
    map[const_cast<Transform*>(&src.transform())] = &dst->transform();

    for (auto& c : src.components()) {
        if (c->isDestroyed()) continue;
        auto copy = types.create(c->typeName());
        if (!copy) {
            logError(std::string("cannot clone component of unregistered type '") + c->typeName() + "' on '" +
                     src.name() + "'");
            continue;
        }
        if (c->isBehaviour())
            static_cast<Behaviour&>(*copy).setEnabled(static_cast<const Behaviour&>(*c).enabled());
        Component& placed = dst->addComponent(std::move(copy));
        map[c.get()] = &placed;
        // The pointers stay valid while the tree is built because the components are owned through
        // pointers and do not move when a list grows.
        pending.push_back({c.get(), &placed});
    }
    for (auto& ch : src.children()) {
        auto childCopy = copyStructure(*ch, types, map, pending);
        // The parent link and the child list are set together, directly on the members. The raw
        // parent pointer stays good when dst is returned, as moving a unique_ptr does not move the
        // object.
        childCopy->parent_ = dst.get();
        dst->children_.push_back(std::move(childCopy));
    }
    return dst;
}

std::unique_ptr<GameObject> Cloner::cloneTree(const GameObject& original, const TypeRegistry& types)
{
    std::unordered_map<Object*, Object*> map;
    std::vector<Pending> pending;
    auto root = copyStructure(original, types, map, pending);
    // Each component gets a tape of its own, and the map is complete by now, so the order of the
    // pending list does not affect the references.
    for (auto& p : pending) {
        TapeWriter w;
        p.source->reflect(w);
        TapeReader r(w.tape, map);
        p.copy->reflect(r);
    }
    return root;
}

} // namespace eng
