/*
 * Loads a scene file in slices, each step() call doing work for the current phase and returning
 * the progress. Plan leads to Create, which repeats until the loader reports it is done; Link then
 * connects references, logs the collected errors and ends in Done, where step() keeps returning 1.
 */
#include "engine/content/SceneFileBuilder.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"

namespace eng {

static ContentLibrary* libraryOf(Engine& engine, std::unique_ptr<ContentLibrary>& own)
{
    if (auto* lib = engine.system<ContentLibrary>()) return lib;
    own = std::make_unique<ContentLibrary>();
    return own.get();
}

// ownLibrary_ has to stay declared before library_, so that it is already constructed when
// libraryOf() fills it.
SceneFileBuilder::SceneFileBuilder(Engine& engine, std::string file)
    : library_(libraryOf(engine, ownLibrary_)),
      file_(std::move(file)),
      loader_(engine.types(), *library_, errors_)
{
}

float SceneFileBuilder::step(Scene& scene)
{
    // Shares of the work: planning 10 %, objects 80 %, references 10 %.
    auto createdShare = [&] {
        size_t planned = loader_.plannedCount();
        return planned == 0 ? 1.0f : float(loader_.createdCount()) / float(planned);
    };
    switch (phase_) {
    case Phase::Plan:
        // A failed plan still goes through Link, in this same call, because the errors are logged
        // there.
        if (!loader_.plan(library_->load(file_))) {
            phase_ = Phase::Link;
            return step(scene);
        }
        phase_ = Phase::Create;
        return 0.1f;
    case Phase::Create:
        if (loader_.create(scene, library_->objectsPerStep > 0 ? library_->objectsPerStep : 1)) phase_ = Phase::Link;
        // With 50 of 200 planned objects created this gives 0.1 + 0.8 * 0.25 = 0.3.
        return 0.1f + 0.8f * createdShare();
    case Phase::Link: {
        loader_.finish([&scene](std::string_view name) -> GameObject* {
            for (auto& r : scene.roots())
                if (r->name() == name) return r.get();
            return nullptr;
        });
        errors_.logAll();
        if (!errors_.empty()) library_->reportBroken(errors_);
        phase_ = Phase::Done;
        return 1.0f;
    }
    case Phase::Done: break;
    }
    return 1.0f;
}

void registerSceneFiles(Engine& engine, const std::vector<std::string>& sceneNames)
{
    if (!engine.system<ContentLibrary>()) engine.emplaceSystem<ContentLibrary>();
    for (const std::string& name : sceneNames) {
        std::string file = ContentLibrary::sceneFile(name);
        engine.scenes().addToBuild(name, [file](Engine& e) { return std::make_unique<SceneFileBuilder>(e, file); });
    }
}

} // namespace eng
