#pragma once
// A scene owns its root objects. While it is being built it is not live: its
// objects get their creation and activation steps when it is activated.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    bool isLive() const { return live_; }

    // A new empty object at the root or under a parent.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Takes ownership of a built object tree as a root.
    GameObject& adoptRoot(std::unique_ptr<GameObject> root);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    int rootCount() const { return int(roots_.size()); }

    // Lookups in scene order (depth first, file order).
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    GameObject* findByPath(std::string_view path) const;  // "Root/Child/Grandchild", inactive included
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const
    {
        for (auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // Visits every object depth first.
    template <class F> void forEachObject(F&& f) const
    {
        for (auto& r : roots_) visit(*r, f);
    }

    // Makes the scene live: runs the creation and activation steps in scene order.
    void activate();

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    template <class F> static void visit(GameObject& o, F& f)
    {
        f(o);
        for (auto& c : o.children()) visit(*c, f);
    }
    std::unique_ptr<GameObject> releaseRoot(GameObject& root);
    void insertRoot(std::unique_ptr<GameObject> root, int index = -1);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace eng
