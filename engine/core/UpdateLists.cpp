#include "engine/core/UpdateLists.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>

namespace eng {

namespace {

// The list bit of each list, as frameSteps() reports them.
constexpr unsigned kStepOf[UpdateLists::kListCount] = {StepFixedUpdate, StepUpdate, StepLateUpdate, StepGUI};

// Root first. Scenes are a few levels deep; deeper chains fall back to the heap.
struct Chain {
    std::array<const GameObject*, 24> fixed;
    std::vector<const GameObject*> more;
    size_t size = 0;

    explicit Chain(const GameObject& leaf)
    {
        for (const GameObject* o = &leaf; o; o = o->parentObject()) ++size;
        if (size > fixed.size()) more.resize(size);
        const GameObject** out = size > fixed.size() ? more.data() : fixed.data();
        size_t i = size;
        for (const GameObject* o = &leaf; o; o = o->parentObject()) out[--i] = o;
    }
    const GameObject* operator[](size_t i) const { return size > fixed.size() ? more[i] : fixed[i]; }
};

size_t indexIn(const std::vector<std::unique_ptr<Component>>& list, const Component* c)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
    return list.size();
}

} // namespace

bool UpdateLists::isRunnable(const Behaviour& b) { return b.isActiveAndEnabled(); }

bool UpdateLists::precedes(const Behaviour& a, const Behaviour& b) const
{
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (&oa == &ob) return indexIn(oa.components(), &a) < indexIn(oa.components(), &b);
    // The active scene's objects come before the persistent scene's.
    const Scene* persistent = &engine_.persistentScene();
    const bool pa = oa.scene() == persistent, pb = ob.scene() == persistent;
    if (pa != pb) return pb;

    const Chain ca(oa), cb(ob);
    size_t i = 0;
    while (i < ca.size && i < cb.size && ca[i] == cb[i]) ++i;
    // An ancestor's components run before its descendants'.
    if (i == ca.size) return true;
    if (i == cb.size) return false;
    // Siblings under the common parent (or roots of the scene): the first one met wins.
    const auto& siblings = i == 0 ? oa.scene()->roots() : ca[i - 1]->children();
    for (const auto& s : siblings) {
        if (s.get() == ca[i]) return true;
        if (s.get() == cb[i]) return false;
    }
    return false;
}

void UpdateLists::insert(Entries& l, Behaviour& b)
{
    auto& items = l.items;
    size_t at;
    if (items.empty() || (!items.back()->resortPending_ && precedes(*items.back(), b))) {
        at = items.size();  // the usual case: behaviours start in scene order
    } else {
        // Binary search over the entries in their places; moved ones waiting
        // for settle() are skipped, their order does not hold any more.
        size_t lo = 0, hi = items.size();
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            size_t probe = mid;
            while (probe < hi && items[probe]->resortPending_) ++probe;
            if (probe == hi) {
                hi = mid;
            } else if (precedes(b, *items[probe])) {
                hi = mid;
            } else {
                lo = probe + 1;
            }
        }
        at = lo;
    }
    items.insert(items.begin() + std::ptrdiff_t(at), &b);
    // Inserted behind the running entry: the running one moved up one.
    if (std::ptrdiff_t(at) <= l.cursor) ++l.cursor;
}

void UpdateLists::erase(Entries& l, Behaviour& b)
{
    auto it = std::find(l.items.begin(), l.items.end(), &b);
    if (it == l.items.end()) return;
    const std::ptrdiff_t at = it - l.items.begin();
    l.items.erase(it);
    // Removed at or behind the running entry: the next one is now one lower.
    if (at <= l.cursor) --l.cursor;
}

void UpdateLists::insertEverywhere(Behaviour& b)
{
    const unsigned steps = b.frameSteps();
    for (int k = 0; k < kListCount; ++k)
        if (steps & kStepOf[k]) insert(lists_[k], b);
}

void UpdateLists::eraseEverywhere(Behaviour& b)
{
    const unsigned steps = b.frameSteps();
    for (int k = 0; k < kListCount; ++k)
        if (steps & kStepOf[k]) erase(lists_[k], b);
}

bool UpdateLists::arrivedLate(const Behaviour& b) const
{
    if (arrivals_.empty()) return false;
    auto arrived = [&](const Object* o) { return std::find(arrivals_.begin(), arrivals_.end(), o) != arrivals_.end(); };
    if (arrived(&b)) return true;
    for (const GameObject* o = &b.gameObject(); o; o = o->parentObject())
        if (arrived(o)) return true;
    return false;
}

void UpdateLists::join(Behaviour& b)
{
    if (b.listState_ != Behaviour::ListState::Unlisted || b.frameSteps() == 0) return;
    if (recordArrivals_ && arrivedLate(b)) {
        b.listState_ = Behaviour::ListState::Deferred;
        deferred_.push_back(&b);
        return;
    }
    b.listState_ = Behaviour::ListState::Listed;
    insertEverywhere(b);
}

void UpdateLists::leave(Behaviour& b)
{
    // A deferred one stays deferred: settle() looks at whether it still runs.
    if (b.listState_ != Behaviour::ListState::Listed) return;
    b.listState_ = Behaviour::ListState::Unlisted;
    eraseEverywhere(b);
    if (b.resortPending_) {
        b.resortPending_ = false;
        std::erase(resort_, &b);
    }
}

void UpdateLists::forget(Behaviour& b)
{
    if (b.listState_ == Behaviour::ListState::Deferred) {
        b.listState_ = Behaviour::ListState::Unlisted;
        std::erase(deferred_, &b);
    }
    leave(b);
}

void UpdateLists::arrived(const Object& o)
{
    if (recordArrivals_) arrivals_.push_back(&o);
}

void UpdateLists::moved(GameObject& o)
{
    for (const auto& c : o.components()) {
        if (!c->isBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*c);
        if (b.listState_ != Behaviour::ListState::Listed || b.resortPending_) continue;
        b.resortPending_ = true;
        resort_.push_back(&b);
    }
    for (const auto& child : o.children()) moved(*child);
}

void UpdateLists::settle()
{
    if (!resort_.empty()) {
        // Out first, so the lists are in order again for the binary searches.
        for (Behaviour* b : resort_) eraseEverywhere(*b);
        for (Behaviour* b : resort_) b->resortPending_ = false;
        std::vector<Behaviour*> moved;
        moved.swap(resort_);
        for (Behaviour* b : moved) insertEverywhere(*b);
    }
    if (!deferred_.empty()) {
        std::vector<Behaviour*> waiting;
        waiting.swap(deferred_);
        for (Behaviour* b : waiting) {
            b->listState_ = Behaviour::ListState::Unlisted;
            if (b->hasStarted() && b->isActiveAndEnabled()) join(*b);
        }
    }
    recordArrivals_ = true;
}

void UpdateLists::lateStartsDone()
{
    recordArrivals_ = false;
    arrivals_.clear();
}

} // namespace eng
