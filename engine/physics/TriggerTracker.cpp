/*
 * Turns each step's overlap reports into entry events: add collects pairs, and finish sorts them
 * and compares them with the keys kept from the step before.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace eng {

void TriggerTracker::add(uint32_t idA, Collider* a, uint32_t idB, Collider* b)
{
    if (idA > idB) {
        std::swap(idA, idB);
        std::swap(a, b);
    }
    // The smaller id takes the high half, so (7, 3) and (3, 7) give the same key and count once.
    current_.push_back({(uint64_t(idA) << 32) | idB, a, b});
}

void TriggerTracker::finish(std::vector<Entry>& entered)
{
    entered.clear();
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    size_t j = 0;
    // Both lists are sorted, so j only moves forward.
    for (const Pair& p : current_) {
        while (j < previous_.size() && previous_[j] < p.key) ++j;
        if (j == previous_.size() || previous_[j] != p.key) entered.emplace_back(p.a, p.b);
    }
    previous_.clear();
    for (const Pair& p : current_) previous_.push_back(p.key);
}

void TriggerTracker::forget(uint32_t id)
{
    // Erasing keeps the remaining keys sorted, as the merge in finish needs.
    std::erase_if(previous_, [id](uint64_t key) { return uint32_t(key >> 32) == id || uint32_t(key) == id; });
}

} // namespace eng
