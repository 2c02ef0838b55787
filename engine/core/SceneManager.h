#pragma once
// The build list and scene changes. A load replaces the active scene at the end
// of the frame; an asynchronous load builds the next scene in steps over
// several frames and waits for permission to activate.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class Scene;

// Builds a scene in steps. step() does a slice of the work and returns the
// fraction done (1 when complete).
class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    virtual float step(Scene& scene) = 0;
};

// A builder that does all its work in one step.
class FunctionSceneBuilder : public SceneBuilder {
public:
    explicit FunctionSceneBuilder(std::function<void(Scene&)> fn) : fn_(std::move(fn)) {}
    float step(Scene& scene) override
    {
        if (fn_) fn_(scene);
        return 1.0f;
    }

private:
    std::function<void(Scene&)> fn_;
};

using SceneFactory = std::function<std::unique_ptr<SceneBuilder>(Engine&)>;

class AsyncLoad {
public:
    float progress() const { return progress_; }   // 0..0.9 while building, 1 once active
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build list: index order is the registration order.
    void addToBuild(std::string name, SceneFactory factory);
    int sceneCount() const { return int(build_.size()); }
    int buildIndexOf(std::string_view name) const;   // -1 if not in the list
    const std::string& nameOf(int index) const;

    // Both return false (and change nothing) for a scene not in the build list.
    bool load(int index);
    bool load(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int index);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);

    bool isLoading() const { return pending_ >= 0 || async_ != nullptr; }

    // Frame loop side: advances pending loads; may swap the active scene.
    void endOfFrame();

private:
    struct Entry {
        std::string name;
        SceneFactory factory;
    };
    struct AsyncState {
        int index;
        std::shared_ptr<AsyncLoad> handle;
        std::unique_ptr<SceneBuilder> builder;
        std::unique_ptr<Scene> scene;
        bool built = false;
    };
    std::unique_ptr<Scene> buildNow(int index);

    Engine& engine_;
    std::vector<Entry> build_;
    int pending_ = -1;
    std::unique_ptr<AsyncState> async_;
};

} // namespace eng
