#pragma once
// The engine instance: clocks, random source, routines, scenes, the type
// registry and the services that take part in the frame loop. One frame:
//
//   clocks -> systems.beforeFrame -> Start of new behaviours
//   -> fixed steps (fixedUpdate, systems.fixedStep) -> update -> routines and
//   scheduled calls -> systems.afterUpdate -> lateUpdate -> systems.afterLateUpdate
//   -> onGUI -> destruction -> scene changes -> systems.endFrame
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/UpdateLists.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine {
public:
    explicit Engine(const TypeRegistry& types, uint64_t seed = 0x5EED);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    const TypeRegistry& types() const { return types_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Services. Systems run their hooks in the order they were added.
    template <class T> T& addSystem(std::unique_ptr<T> system)
    {
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = system.get();
        std::erase_if(systemTypes_, [](const auto& e) { return e.first == &typeid(T); });
        systemTypes_.emplace_back(&typeid(T), system.get());
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T, class... Args> T& emplaceSystem(Args&&... args)
    {
        return addSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T> T* system() const
    {
        // Components ask every frame: a pointer compare per system first, as
        // one program holds one type_info per type; the map by type is the
        // answer where that does not hold.
        for (const auto& [type, s] : systemTypes_)
            if (type == &typeid(T)) return static_cast<T*>(s);
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame with the given real frame time in seconds.
    void tick(double unscaledDelta);
    // Runs frames of a fixed length (the headless driver).
    void runFrames(int frames, double frameTime = 1.0 / 60.0);
    void runSeconds(double seconds, double frameTime = 1.0 / 60.0);

    // Objects.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    void dontDestroyOnLoad(GameObject& object);

    // Across the active and the persistent scene.
    template <class T> T* findObjectOfType(bool includeInactive = false) const
    {
        if (auto* t = active_->findObjectOfType<T>(includeInactive)) return t;
        return persistent_->findObjectOfType<T>(includeInactive);
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const
    {
        auto out = active_->findObjectsOfType<T>(includeInactive);
        auto more = persistent_->findObjectsOfType<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }
    GameObject* find(std::string_view nameOrPath) const;  // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    // Asks every system to persist what it holds (scene load, pause, focus loss, quit).
    void flush();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Internal bookkeeping for the object model.
    UpdateLists& updateLists() { return lists_; }
    void queueStart(Behaviour& b);
    // Watched transforms that moved (see Transform::setWatcher). The queue has
    // one reader; taking it lets each transform queue itself again. A moved
    // transform is cleaned (its world matrix computed) before the next change
    // can queue it, which reading its position does.
    void queueMovedTransform(Transform& t) { movedTransforms_.emplace_back(&t); }
    void takeMovedTransforms(std::vector<Ref<Transform>>& out);
    bool hasMovedTransforms() const { return !movedTransforms_.empty(); }
    void replaceActiveScene(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> makeScene(std::string name, int buildIndex);

private:
    void runPendingStarts();
    void processDestroys(bool all);
    void teardown(GameObject& object);
    void teardown(Component& component);

    const TypeRegistry& types_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::vector<std::pair<const std::type_info*, EngineSystem*>> systemTypes_;

    // Behaviours in scene order, one list per frame step they override.
    UpdateLists lists_{*this};
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Transform>> movedTransforms_;

    struct PendingDestroy {
        std::weak_ptr<char> life;
        Object* target;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    bool quitRequested_ = false;
};

} // namespace eng
