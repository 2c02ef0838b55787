#include "engine/physics/QueryIndex.h"

#include <algorithm>

namespace eng {

namespace {

// Moving entries get a slightly larger box so that small moves do not
// reshape the dynamic tree every time (boxes from the broadphase may already
// be padded).
constexpr float kMovingMargin = 0.05f;

// Rebuild when this many still entries wait, or this share of the static tree is gone.
constexpr int kWaitingForRebuild = 32;

} // namespace

QueryIndex::~QueryIndex()
{
    dynamic_.clear();
}

btDbvtVolume QueryIndex::boxOf(const btCollisionObject& object)
{
    // The world has just computed the box for its broadphase.
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

void QueryIndex::insert(QueryEntry& e, const btCollisionObject& object, bool still)
{
    remove(e);
    e.object = &object;
    btDbvtVolume box = boxOf(object);
    e.leaf = dynamic_.insert(box, const_cast<btCollisionObject*>(&object));
    if (still) {
        e.waitingSlot = static_cast<int>(waiting_.size());
        waiting_.push_back(&e);
    }
}

void QueryIndex::update(QueryEntry& e)
{
    if (!e.object) return;
    if (e.staticSlot >= 0) {
        // It moved: from now on it lives in the dynamic tree.
        static_.remove(e.staticSlot);
        staticEntries_[size_t(e.staticSlot)] = nullptr;
        --staticLive_;
        e.staticSlot = -1;
        btDbvtVolume box = boxOf(*e.object);
        e.leaf = dynamic_.insert(box, const_cast<btCollisionObject*>(e.object));
        return;
    }
    if (e.waitingSlot >= 0) {
        QueryEntry* last = waiting_.back();
        waiting_[size_t(e.waitingSlot)] = last;
        last->waitingSlot = e.waitingSlot;
        waiting_.pop_back();
        e.waitingSlot = -1;
    }
    btDbvtVolume box = boxOf(*e.object);
    dynamic_.update(e.leaf, box, kMovingMargin);
}

void QueryIndex::remove(QueryEntry& e)
{
    if (!e.object) return;
    if (e.staticSlot >= 0) {
        static_.remove(e.staticSlot);
        staticEntries_[size_t(e.staticSlot)] = nullptr;
        --staticLive_;
        e.staticSlot = -1;
    }
    if (e.waitingSlot >= 0) {
        QueryEntry* last = waiting_.back();
        waiting_[size_t(e.waitingSlot)] = last;
        last->waitingSlot = e.waitingSlot;
        waiting_.pop_back();
        e.waitingSlot = -1;
    }
    if (e.leaf) {
        dynamic_.remove(e.leaf);
        e.leaf = nullptr;
    }
    e.object = nullptr;
}

void QueryIndex::refresh()
{
    int gone = static_.slotCount() - staticLive_;
    if (int(waiting_.size()) >= kWaitingForRebuild || (!waiting_.empty() && staticLive_ == 0) ||
        gone > std::max(kWaitingForRebuild, staticLive_ / 4))
        rebuildStatic();
}

void QueryIndex::rebuildStatic()
{
    std::vector<QueryEntry*> entries;
    entries.reserve(size_t(staticLive_) + waiting_.size());
    for (QueryEntry* e : staticEntries_)
        if (e) entries.push_back(e);
    for (QueryEntry* e : waiting_) {
        dynamic_.remove(e->leaf);
        e->leaf = nullptr;
        e->waitingSlot = -1;
        entries.push_back(e);
    }
    waiting_.clear();

    std::vector<StaticTree::Item> items;
    items.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const btCollisionObject& o = *entries[i]->object;
        btDbvtVolume box = boxOf(o);
        items.push_back({box.Mins(), box.Maxs(), RayShape::of(*o.getCollisionShape(), o.getWorldTransform()),
                         o.getUserPointer()});
        entries[i]->staticSlot = static_cast<int>(i);
    }
    static_.build(items);
    staticEntries_ = std::move(entries);
    staticLive_ = static_cast<int>(staticEntries_.size());
}

void QueryIndex::cast(const btVector3& origin, const btVector3& direction, float& limit, RayVisitor& visitor)
{
    // A huge finite inverse keeps 0 * inverse from turning into NaN.
    btVector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = direction[i] == 0.0f ? 1e30f : 1.0f / direction[i];
    // The static tree first: it usually holds what the ray hits, and the
    // shortened ray then prunes the dynamic tree.
    static_.cast(origin, inv, limit, visitor);
    ray_.cast(dynamic_, origin, inv, limit, visitor);
}

} // namespace eng
