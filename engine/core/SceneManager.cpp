/*
 * Scene changes are requested at any time but carried out only in endOfFrame(). A direct load just
 * records an index, and the whole scene is then built in one go. An asynchronous load creates its
 * builder and scene at once, takes one builder step per endOfFrame() and swaps on a later call,
 * once its handle allows it. Both ways end in Engine::replaceActiveScene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::addToBuild(std::string name, SceneFactory factory)
{
    build_.push_back({std::move(name), std::move(factory)});
}

int SceneManager::buildIndexOf(std::string_view name) const
{
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return int(i);
    return -1;
}

const std::string& SceneManager::nameOf(int index) const
{
    // The result is a reference, so an index out of range needs an empty string that outlives the
    // call.
    static const std::string none;
    return index >= 0 && index < int(build_.size()) ? build_[size_t(index)].name : none;
}

bool SceneManager::load(int index)
{
    if (index < 0 || index >= int(build_.size())) {
        logError("scene index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    // A second load() before the frame ends overwrites this index, so the last request wins.
    pending_ = index;
    return true;
}

bool SceneManager::load(std::string_view name)
{
    int index = buildIndexOf(name);
    if (index < 0) {
        logError("scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    return load(index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index)
{
    auto handle = std::make_shared<AsyncLoad>();
    if (index < 0 || index >= int(build_.size())) {
        logError("scene index " + std::to_string(index) + " is not in the build list");
        return handle;  // stays at 0 and never completes, like a failed request
    }
    // Replaces any asynchronous load still in progress; the handle of that one stays unfinished.
    async_ = std::make_unique<AsyncState>();
    async_->index = index;
    async_->handle = handle;
    async_->builder = build_[size_t(index)].factory(engine_);
    async_->scene = engine_.makeScene(build_[size_t(index)].name, index);
    return handle;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name)
{
    int index = buildIndexOf(name);
    if (index < 0) {
        logError("scene '" + std::string(name) + "' is not in the build list");
        return std::make_shared<AsyncLoad>();
    }
    return loadAsync(index);
}

std::unique_ptr<Scene> SceneManager::buildNow(int index)
{
    auto scene = engine_.makeScene(build_[size_t(index)].name, index);
    auto builder = build_[size_t(index)].factory(engine_);
    // A factory may return no builder, which leaves the scene empty.
    if (builder)
        while (builder->step(*scene) < 1.0f) {}
    return scene;
}

void SceneManager::endOfFrame()
{
    if (pending_ >= 0) {
        int index = pending_;
        // Cleared before building, so a load() called during the build is kept for the next frame.
        pending_ = -1;
        async_.reset();  // a direct load wins over one in progress
        engine_.replaceActiveScene(buildNow(index));
        return;
    }
    if (!async_) return;
    AsyncState& a = *async_;
    if (!a.built) {
        float done = a.builder ? a.builder->step(*a.scene) : 1.0f;
        a.built = done >= 1.0f;
        // Building fills the first 0.9 of the progress: a step result of 0.5 shows as 0.45.
        a.handle->progress_ = 0.9f * (done < 1.0f ? done : 1.0f);
        return;  // activation comes on a later frame at the earliest
    }
    if (!a.handle->allowSceneActivation) return;
    // The handle and scene are taken out first because the reset destroys the state holding them.
    // Resetting before the swap keeps a load that is requested during it.
    auto handle = a.handle;
    auto scene = std::move(a.scene);
    async_.reset();
    engine_.replaceActiveScene(std::move(scene));
    handle->progress_ = 1.0f;
    handle->done_ = true;
}

} // namespace eng
