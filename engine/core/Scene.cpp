/*
 * Keeps a scene's root objects in an ordered list that it owns, and creates, adopts, releases and
 * finds them. Children hang in their parents' own lists, so searches walk down from the roots and
 * list order decides which match wins. A new object is linked in, then reported to the update
 * lists, then given its active state. Until activate() sets live_, roots are refreshed as inactive
 * and wait for that call.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex)
{
}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, Transform* parent)
{
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *obj;
    ref.scene_ = this;
    if (parent) {
        ref.parent_ = &parent->gameObject();
        // The parent's scene wins over this one, so parent and child share a scene.
        ref.scene_ = parent->gameObject().scene_;
        parent->gameObject().children_.push_back(std::move(obj));
        // Reported before the refresh, so a behaviour that joins the update lists during it can be
        // found among the arrivals.
        engine_.updateLists().arrived(ref);
        ref.refreshActive(ref.parent_->activeInHierarchy_);
    } else {
        roots_.push_back(std::move(obj));
        engine_.updateLists().arrived(ref);
        ref.refreshActive(live_);
    }
    return ref;
}

GameObject& Scene::adoptRoot(std::unique_ptr<GameObject> root)
{
    GameObject& ref = *root;
    ref.parent_ = nullptr;
    ref.setSceneRecursive(this);
    roots_.push_back(std::move(root));
    engine_.updateLists().arrived(ref);
    ref.refreshActive(live_);
    return ref;
}

// Ownership passes to the caller, or null comes back if the object is no root here. Its parent_
// and scene_ stay as they were.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& root)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::insertRoot(std::unique_ptr<GameObject> root, int index)
{
    root->parent_ = nullptr;
    if (index < 0 || index >= int(roots_.size())) roots_.push_back(std::move(root));
    else roots_.insert(roots_.begin() + index, std::move(root));
}

static GameObject* findIn(GameObject& o, std::string_view name, bool includeInactive)
{
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& c : o.children())
        if (auto* f = findIn(*c, name, includeInactive)) return f;
    return nullptr;
}

GameObject* Scene::findByName(std::string_view name, bool includeInactive) const
{
    for (auto& r : roots_)
        if (auto* f = findIn(*r, name, includeInactive)) return f;
    return nullptr;
}

// For "A/B", a root A without a child B is passed over and the next root named A is tried. "A/"
// leaves an empty rest, for which Transform::find returns the root's own transform.
GameObject* Scene::findByPath(std::string_view path) const
{
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

void Scene::activate()
{
    if (live_) return;
    // Set before the loop so that roots created during activation are refreshed as active.
    live_ = true;
    // Index loop: creation steps may add roots, and a root may leave during its
    // own activation (moved to the persistent scene); then the next root has
    // taken its index.
    size_t i = 0;
    while (i < roots_.size()) {
        GameObject* root = roots_[i].get();
        root->refreshActive(true);
        if (i < roots_.size() && roots_[i].get() == root) ++i;
    }
}

} // namespace eng
