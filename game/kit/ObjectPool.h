#pragma once
// The kit's object pool: shells, projectiles and other short-lived objects are
// made once, up front, and handed out again and again. A pooled object goes
// back to the pool by deactivating itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <vector>

struct PoolEntry {
    // Instances a pool may hold, made up front or grown: each is a whole object tree.
    static constexpr int kMaxCount = 1000;

    eng::Ref<eng::GameObject> prefab;  // template, usually inactive in the scene
    int count = 8;                     // made up front, 0 to kMaxCount
    bool canGrow = false;              // make more when all are in use (else reuse the oldest)
    std::vector<eng::Ref<eng::GameObject>> instances;  // run-time

    void reflect(eng::Reflector& r);
};

class ObjectPool : public eng::Behaviour {
    TM_COMPONENT(ObjectPool, eng::Behaviour)
public:
    std::vector<PoolEntry> objRegistry;

    // Activates a free object of pool `index` at the pose and returns it; null
    // for an index without a template.
    eng::GameObject* SpawnPooledObj(int index, eng::Vec3 position, eng::Quat rotation);
    // Pooled objects stuck into `parent` (arrows in a pick-up) leave it before it goes.
    void detachPooledFrom(const eng::GameObject& parent);
    int activeCount(int index) const;

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::GameObject& make(PoolEntry& entry);
    std::vector<int> nextReuse_;
};
