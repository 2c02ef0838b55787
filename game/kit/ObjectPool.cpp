/*
 * Keeps ready-made copies of prefabs and hands them out again instead of creating one per spawn.
 * An inactive instance counts as free, so users return one by deactivating it. Each entry of
 * objRegistry is a separate pool, with its reuse position at the same index in nextReuse_.
 */
#include "game/kit/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

void PoolEntry::reflect(eng::Reflector& r)
{
    r.field("prefab", prefab);
    r.field("count", count, eng::FieldRange<int>{0, PoolEntry::kMaxCount});
    r.field("canGrow", canGrow);
}

// The entry's prefab must be set, as it is dereferenced unchecked. The copy starts inactive so
// that the pool counts it as free.
eng::GameObject& ObjectPool::make(PoolEntry& entry)
{
    eng::GameObject& go = engine().instantiate(*entry.prefab, &transform());
    go.setActive(false);
    entry.instances.emplace_back(&go);
    return go;
}

void ObjectPool::start()
{
    nextReuse_.assign(objRegistry.size(), 0);
    for (PoolEntry& e : objRegistry) {
        if (!e.prefab) continue;
        while (static_cast<int>(e.instances.size()) < std::min(e.count, PoolEntry::kMaxCount)) make(e);
    }
}

eng::GameObject* ObjectPool::SpawnPooledObj(int index, eng::Vec3 position, eng::Quat rotation)
{
    if (index < 0 || index >= static_cast<int>(objRegistry.size()) || !objRegistry[static_cast<size_t>(index)].prefab) {
        eng::logError("ObjectPool on '" + gameObject().name() + "': no pool at index " + std::to_string(index));
        return nullptr;
    }
    // Covers a spawn before start() or entries added since; existing reuse positions are kept.
    if (nextReuse_.size() < objRegistry.size()) nextReuse_.resize(objRegistry.size(), 0);
    PoolEntry& e = objRegistry[static_cast<size_t>(index)];
    // Drops references to destroyed objects, so the loops below can dereference each one.
    std::erase_if(e.instances, [](const eng::Ref<eng::GameObject>& r) { return !r; });

    eng::GameObject* pick = nullptr;
    for (auto& inst : e.instances)
        if (!inst->activeSelf()) {
            pick = inst.get();
            break;
        }
    if (!pick) {
        // An empty pool makes one instance even when canGrow is false, so there is something to
        // reuse.
        if ((e.canGrow && static_cast<int>(e.instances.size()) < PoolEntry::kMaxCount) || e.instances.empty()) {
            pick = &make(e);
        } else {
            int& next = nextReuse_[static_cast<size_t>(index)];
            // Takes busy instances in turn: with three, the position runs 0, 1, 2, then 3 wraps to
            // 0. It also stays in range after instances were dropped.
            next %= static_cast<int>(e.instances.size());
            pick = e.instances[static_cast<size_t>(next++)].get();
            pick->setActive(false);  // restart it from scratch
        }
    }
    // An instance may have been attached elsewhere, so it returns to the pool first, and it is
    // activated only once in place.
    pick->transform().setParent(&transform(), true);
    pick->transform().setPositionAndRotation(position, rotation);
    pick->setActive(true);
    return pick;
}

void ObjectPool::detachPooledFrom(const eng::GameObject& parent)
{
    for (PoolEntry& e : objRegistry)
        for (auto& inst : e.instances)
            if (inst && inst->transform().isChildOf(parent.transform())) {
                inst->transform().setParent(&transform(), true);
                inst->setActive(false);
            }
}

int ObjectPool::activeCount(int index) const
{
    // A bad index counts as zero without the error that SpawnPooledObj() logs.
    if (index < 0 || index >= static_cast<int>(objRegistry.size())) return 0;
    int n = 0;
    for (const auto& inst : objRegistry[static_cast<size_t>(index)].instances)
        if (inst && inst->activeSelf()) ++n;
    return n;
}

void ObjectPool::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("objRegistry", objRegistry);
}
