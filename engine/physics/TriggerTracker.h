#pragma once
// Remembers which collider pairs overlapped a trigger after the last step, so
// that an entry is reported once when an overlap starts, and again only after
// the pair has separated.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Collider;

class TriggerTracker {
public:
    using Entry = std::pair<Collider*, Collider*>;

    // Starts collecting the overlaps of a new step.
    void begin() { current_.clear(); }
    void add(uint32_t idA, Collider* a, uint32_t idB, Collider* b);
    // The pairs overlapping now that did not overlap after the previous step,
    // in a stable order; the current overlaps become the previous ones.
    void finish(std::vector<Entry>& entered);
    // A collider left the world: its overlaps end, so coming back is an entry.
    void forget(uint32_t id);
    size_t overlapCount() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    std::vector<Pair> current_;
    std::vector<uint64_t> previous_;  // sorted
};

} // namespace eng
