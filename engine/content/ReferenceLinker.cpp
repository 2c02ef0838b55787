/*
 * Collects the reference and binding requests of many components, then settles them in one pass
 * when link is called. add files each request under its field path, and link lets a LinkWalker
 * reflect over each component again, rebuilding the same paths to find the requests. The paths are
 * therefore the key between the two passes: reader and walker must form them alike, or a request
 * is silently passed over. Components are held by raw pointer and must stay alive until link has
 * run.
 */
#include "engine/content/ReferenceLinker.h"

#include "engine/content/JsonPath.h"
#include "engine/content/JsonReader.h"
#include "engine/content/NameList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <set>

namespace eng {

// Merges one read into the component's entry. Requests are stored by field path, so a later read
// that sets the same field overwrites the earlier target, file and JSON path, and errors then
// point at the text that won.
void ReferenceLinker::add(Component& component, const JsonReader& reader, const std::string& file)
{
    auto it = index_.find(&component);
    if (it == index_.end()) {
        // Replaced arrays only matter to what an earlier read asked for.
        if (reader.references().empty() && reader.bindings().empty()) return;
        // The index stores a position rather than a pointer, because entries_ may reallocate as it
        // grows.
        it = index_.emplace(&component, entries_.size()).first;
        entries_.push_back({&component, {}, {}});
    }
    // Erasing has to come before the inserts below. In the other order, the requests this read
    // makes inside a replaced array would be dropped along with the old ones.
    Entry& e = entries_[it->second];
    // A replaced array drops what earlier reads asked for inside it.
    for (const std::string& p : reader.replacedArrays()) {
        eraseUnder(e.refs, p);
        eraseUnder(e.bindings, p);
    }
    for (const JsonReader::Reference& r : reader.references())
        e.refs[r.fieldPath] = {r.target, file, r.jsonPath};
    for (const JsonReader::Binding& b : reader.bindings())
        e.bindings[b.fieldPath] = {"", file, b.jsonPath};
}

// Removes the prefix itself and everything below it. The check for '/' keeps fields that merely
// begin with the same letters: the prefix "doors" erases "doors" and "doors/0" but steps over
// "doorsOpen".
void ReferenceLinker::eraseUnder(std::map<std::string, Request>& m, const std::string& prefix)
{
    // Keys that start with the prefix sit together in the map.
    for (auto it = m.lower_bound(prefix); it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        const std::string& k = it->first;
        if (k.size() == prefix.size() || k[prefix.size()] == '/') it = m.erase(it);
        else ++it;
    }
}

// Walks a component's fields again, keeping the same field paths as the
// reader, and settles each requested reference and binding on the way.
class LinkWalker : public Reflector, public MethodBindingObserver {
public:
    LinkWalker(const TypeRegistry& types, ReferenceLinker::Entry& entry, const ReferencePath::RootLookup& roots,
               ContentErrors& errors)
        : types_(types), entry_(entry), roots_(roots), errors_(errors)
    {
        // The bottom entry is the empty path of the component itself. It stays for the whole walk,
        // so paths_.back() is valid at any time.
        paths_.emplace_back();
    }

    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, double&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, Vec2&) override {}
    void visit(const char*, Vec3&) override {}
    void visit(const char*, Vec4&) override {}
    void visit(const char*, Quat&) override {}
    void visit(const char*, LayerMask&) override {}
    void visit(const char*, AssetPath&) override {}
    void visitEnum(const char*, int&, const char* const*, int) override {}

    // Fields nobody asked for keep their value. A request with an empty target is an explicit none
    // and clears the reference, which matters when it overrides an earlier value.
    void visit(const char* name, RefBase& ref) override
    {
        std::string path = here(name);
        auto it = entry_.refs.find(path);
        if (it == entry_.refs.end()) return;
        const ReferenceLinker::Request& req = it->second;
        if (req.target.empty()) {
            ref.reset();
            return;
        }
        switch (resolve(req, ref)) {
        case Outcome::Linked: break;
        case Outcome::Unchecked: unchecked_.insert(path); break;
        case Outcome::Failed: failed_.insert(path); break;
        }
    }

    // A record without a name pushes a second copy of the current path, so that endRecord has an
    // entry of its own to pop.
    void beginRecord(const char* name) override { paths_.push_back(here(name)); }
    void endRecord() override
    {
        if (paths_.size() > 1) paths_.pop_back();
    }
    void visitArray(const char* name, ArrayAccess& a) override
    {
        std::string base = here(name);
        // Arrays without requests are skipped whole, which saves walking long lists of plain
        // values.
        if (!wanted(entry_.refs, base) && !wanted(entry_.bindings, base)) return;
        for (size_t i = 0; i < a.size(); ++i) {
            paths_.push_back(jsonPathJoin(base, i));
            a.visitElement(i, *this);
            paths_.pop_back();
        }
    }

    // Checks a binding after its target has been linked. It relies on the binding's path still
    // being on top of paths_ and on the "target" field having been visited already, since the
    // outcome of that visit is looked up in failed_ and unchecked_.
    void bindingVisited(MethodBinding& b) override
    {
        const std::string& path = paths_.back();
        auto it = entry_.bindings.find(path);
        if (it == entry_.bindings.end()) return;
        const ReferenceLinker::Request& req = it->second;
        std::string targetPath = jsonPathJoin(path, "target");
        if (failed_.count(targetPath) || unchecked_.count(targetPath)) return;  // already reported, or unknowable
        GameObject* target = b.target.get();
        if (!target) {
            // No target and no method is simply an unset binding and passes without an error.
            if (!b.method.empty())
                error(req, "binding calls '" + b.method + "' but has no target object");
            return;
        }
        if (b.method.empty()) {
            error(req, "binding to '" + ReferencePath::pathOf(*target) + "' names no method");
            return;
        }
        // Names are gathered during the search and serve only the message if nothing matches. Each
        // component's type is followed up through its bases, so inherited methods count, and the
        // first component with the method settles it.
        std::vector<std::string> methods;
        for (auto& c : target->components()) {
            for (const ComponentType* t = types_.find(c->typeName()); t; t = t->base) {
                if (t->findMethod(b.method)) return;
                for (auto& [m, _] : t->methods) methods.push_back(m);
            }
        }
        std::string msg = "no component of '" + ReferencePath::pathOf(*target) + "' has a method '" + b.method + "'" +
                          suggestion(b.method, methods);
        msg += methods.empty() ? "; it has no methods callable by name" : "; its methods: " + joinNames(methods);
        error(req, msg);
    }

private:
    // Unchecked means an absolute path met without a root lookup. It is kept apart from Failed
    // because no error has been reported for it.
    enum class Outcome { Linked, Unchecked, Failed };

    // Whether anything was asked for at or below a field path.
    static bool wanted(const std::map<std::string, ReferenceLinker::Request>& m, const std::string& prefix)
    {
        // A plain prefix test, looser than eraseUnder: a request for "doorsOpen" also makes
        // "doors" wanted. That only costs a walk in which no exact path matches.
        auto it = m.lower_bound(prefix);
        return it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    }
    std::string here(const char* name) const
    {
        // A field visited without a name takes the path on top, for instance an array element
        // whose index visitArray has just pushed.
        return name && *name ? jsonPathJoin(paths_.back(), name) : paths_.back();
    }
    void error(const ReferenceLinker::Request& req, std::string reason)
    {
        errors_.add(req.file, req.jsonPath, std::move(reason));
    }
    std::string componentList(const GameObject& go) const
    {
        std::vector<std::string> names;
        for (auto& c : go.components()) names.emplace_back(c->typeName());
        return names.empty() ? "it has no components" : "it has " + joinNames(names);
    }

    // Turns a request's text into an object or component and assigns it to the field. Each Failed
    // return has reported exactly one error, which is why bindingVisited can stay silent about
    // such a target.
    Outcome resolve(const ReferenceLinker::Request& req, RefBase& ref)
    {
        ReferencePath path;
        std::string why;
        if (!ReferencePath::parse(req.target, path, why)) {
            error(req, "bad reference: " + why);
            return Outcome::Failed;
        }
        if (path.absolute() && !roots_) return Outcome::Unchecked;
        GameObject* go = path.resolve(entry_.component->gameObject(), roots_, why);
        if (!go) {
            error(req, "broken reference '" + req.target + "': " + why);
            return Outcome::Failed;
        }
        const std::string wanted = ref.targetTypeName();
        // Fields for a GameObject or Transform are satisfied by the object itself. If the path
        // still names a component type, that type only has to be present there, and the object is
        // what gets assigned.
        const bool wantsObject = wanted == GameObject::kTypeName || wanted == Transform::kTypeName;
        if (!path.typeName().empty()) {
            if (!types_.find(path.typeName())) {
                error(req, "reference '" + req.target + "' names unknown component type '" + path.typeName() + "'" +
                               suggestion(path.typeName(), types_.typeNames()));
                return Outcome::Failed;
            }
            // The first component that is of the named type or derives from it is taken, in
            // component order.
            Component* named = nullptr;
            for (auto& c : go->components())
                if (types_.isA(c->typeName(), path.typeName())) {
                    named = c.get();
                    break;
                }
            if (!named) {
                error(req, "broken reference '" + req.target + "': '" + ReferencePath::pathOf(*go) + "' has no " +
                               path.typeName() + "; " + componentList(*go));
                return Outcome::Failed;
            }
            // The named type must also fit the field. With "./Gun:Light" in a field that needs a
            // Collider, the Light is found but refused here, with a message that names both types.
            if (!wantsObject && !types_.isA(named->typeName(), wanted)) {
                error(req, "reference '" + req.target + "' is a " + named->typeName() + " but the field needs a " +
                               wanted);
                return Outcome::Failed;
            }
            if (wantsObject ? ref.assignFrom(go) : ref.assignFrom(named)) return Outcome::Linked;
        } else if (ref.assignFrom(go)) {
            return Outcome::Linked;
        }
        error(req, "broken reference '" + req.target + "': '" + ReferencePath::pathOf(*go) + "' has no " + wanted +
                       "; " + componentList(*go));
        return Outcome::Failed;
    }

    const TypeRegistry& types_;
    ReferenceLinker::Entry& entry_;
    const ReferencePath::RootLookup& roots_;
    ContentErrors& errors_;
    // One path for each open record or array element, innermost last.
    std::vector<std::string> paths_;
    // Field paths of references that did not resolve, kept so that a binding does not report its
    // target a second time.
    std::set<std::string> failed_;
    std::set<std::string> unchecked_;
};

// Each entry gets a new walker, as field paths are unique only within one component. Clearing
// afterwards drops the component pointers and lets the linker collect another load.
void ReferenceLinker::link(const ReferencePath::RootLookup& roots, ContentErrors& errors)
{
    for (Entry& e : entries_) {
        LinkWalker walker(types_, e, roots, errors);
        e.component->reflect(walker);
    }
    entries_.clear();
    index_.clear();
}

} // namespace eng
