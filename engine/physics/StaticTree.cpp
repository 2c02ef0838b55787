/*
 * Builds a tree with up to four children per node over a fixed set of boxes, and walks it along
 * rays. build() hands an array of item indices to buildNode(), which cuts it into groups with
 * split(), recurses, and stores the child boxes side by side through setChild(). cast() tests
 * those four boxes together, goes into the nearest and keeps the others on a stack. The visitor
 * lowers the limit as it finds hits, which prunes what waits. The stack belongs to the tree and is
 * reused, so one cast must finish before another starts on the same tree.
 */
#include "engine/physics/StaticTree.h"

#include <algorithm>
#include <numeric>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace eng {

namespace {

// Half the surface area of a box; the missing factor of 2 makes no difference, as these values are
// only compared with each other.
float area(const btVector3& lo, const btVector3& hi)
{
    btVector3 e = hi - lo;
    return e.x() * e.y() + e.y() * e.z() + e.z() * e.x();
}

// Splits [first, first + count) in two and returns the size of the first
// part. An item as large as the group as a whole (the ground) goes alone, so
// that it does not drag a whole subtree into every ray's path; otherwise the
// split minimises the surface area heuristic over binned centres.
int split(int* first, int count, const std::vector<StaticTree::Item>& items)
{
    // Inverted boxes: the first item replaces both corners.
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    btVector3 clo = lo, chi = hi;
    int biggest = 0;
    float biggestArea = -1;
    for (int i = 0; i < count; ++i) {
        const StaticTree::Item& it = items[size_t(first[i])];
        lo.setMin(it.min);
        hi.setMax(it.max);
        btVector3 c = (it.min + it.max) * 0.5f;
        clo.setMin(c);
        chi.setMax(c);
        float a = area(it.min, it.max);
        if (a > biggestArea) {
            biggestArea = a;
            biggest = i;
        }
    }
    // Half of the group's area is enough to go alone. A 100 x 1 x 100 ground has area 10200 by
    // this measure; in a group of 100 x 10 x 100, with 12000, it is split off.
    if (biggestArea >= 0.5f * area(lo, hi)) {
        std::swap(first[0], first[biggest]);
        return 1;
    }

    // Centres are binned along the axis on which they spread the most.
    int axis = (chi - clo).maxAxis();
    float extent = chi[axis] - clo[axis];
    if (extent > 1e-6f) {
        constexpr int kBins = 16;
        struct Bin {
            btVector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            int count = 0;
        } bins[kBins];
        auto binOf = [&](int item) {
            const StaticTree::Item& it = items[size_t(item)];
            float c = (it.min[axis] + it.max[axis]) * 0.5f;
            // With an extent of 8, a centre 3 above the lowest falls into bin 3 / 8 * 16 = 6. The
            // highest centre computes to 16, so the clamp puts it into the last bin.
            return std::clamp(int((c - clo[axis]) / extent * kBins), 0, kBins - 1);
        };
        for (int i = 0; i < count; ++i) {
            Bin& b = bins[binOf(first[i])];
            b.lo.setMin(items[size_t(first[i])].min);
            b.hi.setMax(items[size_t(first[i])].max);
            ++b.count;
        }
        // Cost of splitting after bin i, from both ends.
        float rightCost[kBins];
        btVector3 rlo(1e30f, 1e30f, 1e30f), rhi(-1e30f, -1e30f, -1e30f);
        int rcount = 0;
        for (int i = kBins - 1; i > 0; --i) {
            rlo.setMin(bins[i].lo);
            rhi.setMax(bins[i].hi);
            rcount += bins[i].count;
            // Index i - 1 holds the cost of bins i and up, which is the right side of a split
            // after bin i - 1.
            rightCost[i - 1] = rcount ? area(rlo, rhi) * float(rcount) : 0.0f;
        }
        btVector3 llo(1e30f, 1e30f, 1e30f), lhi(-1e30f, -1e30f, -1e30f);
        int lcount = 0, best = -1;
        float bestCost = 0;
        for (int i = 0; i < kBins - 1; ++i) {
            llo.setMin(bins[i].lo);
            lhi.setMax(bins[i].hi);
            lcount += bins[i].count;
            // A split with an empty side would not make the group smaller, so it is no candidate.
            if (lcount == 0 || lcount == count) continue;
            float cost = area(llo, lhi) * float(lcount) + rightCost[i];
            if (best < 0 || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        if (best >= 0) {
            // Uses the same binOf as the counting, so the first part gets exactly the items
            // counted on the left: at least one, and fewer than count.
            int* mid = std::partition(first, first + count, [&](int item) { return binOf(item) <= best; });
            return int(mid - first);
        }
    }
    // All centres in one place: halve.
    std::nth_element(first, first + count / 2, first + count, [&](int a, int b) {
        // The sum of min and max is twice the centre, which orders items just as well.
        return items[size_t(a)].min[axis] + items[size_t(a)].max[axis] <
               items[size_t(b)].min[axis] + items[size_t(b)].max[axis];
    });
    return count / 2;
}

} // namespace

void StaticTree::clear()
{
    nodes_.clear();
    leaves_.clear();
    slotLeaf_.clear();
}

void StaticTree::build(const std::vector<Item>& items)
{
    clear();
    items_ = items;
    // Maps each item's place in the input to its leaf, since leaves are stored in the order the
    // tree reaches them.
    slotLeaf_.assign(items.size(), -1);
    leaves_.reserve(items.size());
    if (items.empty()) return;
    std::vector<int> order(items.size());
    // Splitting reorders these indices and leaves the items where they are.
    std::iota(order.begin(), order.end(), 0);
    nodes_.reserve(items.size() / 2 + 1);
    depth_ = 0;
    buildNode(order.data(), static_cast<int>(order.size()), 1);
    // The boxes now live in the nodes and the shapes in the leaves, so the copy is needed only
    // during the build.
    items_.clear();
}

// Builds the node for first[0..count) and returns its index. Its slot is taken before those of its
// children, so the root is node 0, where cast() starts.
int32_t StaticTree::buildNode(int* first, int count, int depth)
{
    depth_ = std::max(depth_, depth);
    int32_t index = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    // Up to four groups: keep splitting the largest until there are four or
    // every group is a single item.
    int* groups[4] = {first, nullptr, nullptr, nullptr};
    int sizes[4] = {count, 0, 0, 0};
    int lanes = 1;
    while (lanes < 4) {
        int widest = 0;
        for (int k = 1; k < lanes; ++k)
            if (sizes[k] > sizes[widest]) widest = k;
        if (sizes[widest] < 2) break;
        // Groups are neighbouring slices of one array: the left part keeps its lane and the rest
        // takes a new one. split() needs at least two items, which the check above ensures, and
        // leaves neither part empty.
        int left = split(groups[widest], sizes[widest], items_);
        groups[lanes] = groups[widest] + left;
        sizes[lanes] = sizes[widest] - left;
        sizes[widest] = left;
        ++lanes;
    }
    int32_t refs[4];
    for (int k = 0; k < lanes; ++k) {
        if (sizes[k] == 1) {
            int item = groups[k][0];
            slotLeaf_[size_t(item)] = static_cast<int>(leaves_.size());
            // A leaf is stored as the complement of its index, so the sign tells it from a node:
            // leaf 0 becomes -1 and leaf 5 becomes -6.
            refs[k] = ~static_cast<int32_t>(leaves_.size());
            leaves_.push_back({items_[size_t(item)].shape, items_[size_t(item)].user});
        } else {
            refs[k] = buildNode(groups[k], sizes[k], depth + 1);
        }
    }
    // Children are built first: nodes_ may have grown since `index` was taken.
    Node& node = nodes_[size_t(index)];
    node.used = 0;
    for (int k = 0; k < 4; ++k) {
        if (k < lanes) setChild(node, k, refs[k], groups[k], sizes[k]);
        else setChild(node, k, 0, nullptr, 0);
    }
    return index;
}

void StaticTree::setChild(Node& node, int lane, int32_t ref, const int* first, int count) const
{
    btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < count; ++i) {
        lo.setMin(items_[size_t(first[i])].min);
        hi.setMax(items_[size_t(first[i])].max);
    }
    for (int axis = 0; axis < 3; ++axis) {
        node.bounds[axis][lane] = lo[axis];
        node.bounds[3 + axis][lane] = hi[axis];
    }
    node.child[lane] = ref;
    // An unused lane keeps its inverted box, which the slab test can pass because it sorts the two
    // planes. This bit is what keeps the walk out of such lanes.
    if (count > 0) node.used |= 1 << lane;
}

namespace {

// Entry distances of a ray into the four child boxes of a node, and a bit
// mask of the boxes it enters before `limit`.
#if defined(__SSE2__)
struct RayLanes {
    __m128 ox, oy, oz, ix, iy, iz;
    RayLanes(const btVector3& o, const btVector3& inv)
        : ox(_mm_set1_ps(o.x())), oy(_mm_set1_ps(o.y())), oz(_mm_set1_ps(o.z())), ix(_mm_set1_ps(inv.x())),
          iy(_mm_set1_ps(inv.y())), iz(_mm_set1_ps(inv.z()))
    {
    }
    // Rows 0 to 2 of b hold the lower corners and rows 3 to 5 the upper ones, with one child per
    // column. The aligned loads and the store need b and out on 16-byte boundaries.
    int enter(const float (*b)[4], float limit, float* out) const
    {
        __m128 x1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[0]), ox), ix);
        __m128 y1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[1]), oy), iy);
        __m128 z1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[2]), oz), iz);
        __m128 x2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[3]), ox), ix);
        __m128 y2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[4]), oy), iy);
        __m128 z2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b[5]), oz), iz);
        // Taking min and max per axis handles either ray direction: from x = 10 with an inverse of
        // -1, a box from 2 to 3 gives 8 and 7, so it is entered at 7. The zero makes a box around
        // the origin count as entered at 0.
        __m128 near = _mm_max_ps(_mm_max_ps(_mm_min_ps(x1, x2), _mm_min_ps(y1, y2)),
                                 _mm_max_ps(_mm_min_ps(z1, z2), _mm_setzero_ps()));
        __m128 far = _mm_min_ps(_mm_min_ps(_mm_max_ps(x1, x2), _mm_max_ps(y1, y2)),
                                _mm_min_ps(_mm_max_ps(z1, z2), _mm_set1_ps(limit)));
        _mm_store_ps(out, near);
        return _mm_movemask_ps(_mm_cmple_ps(near, far));
    }
};
#else
struct RayLanes {
    float o[3], inv[3];
    RayLanes(const btVector3& origin, const btVector3& inverse)
    {
        for (int i = 0; i < 3; ++i) {
            o[i] = origin[i];
            inv[i] = inverse[i];
        }
    }
    int enter(const float (*b)[4], float limit, float* out) const
    {
        int mask = 0;
        for (int k = 0; k < 4; ++k) {
            float x1 = (b[0][k] - o[0]) * inv[0], x2 = (b[3][k] - o[0]) * inv[0];
            float y1 = (b[1][k] - o[1]) * inv[1], y2 = (b[4][k] - o[1]) * inv[1];
            float z1 = (b[2][k] - o[2]) * inv[2], z2 = (b[5][k] - o[2]) * inv[2];
            float near = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
            float far = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
            out[k] = near;
            // Bit k stands for child k, as in the SSE version: entering children 0 and 2 gives 5.
            mask |= int(near <= far) << k;
        }
        return mask;
    }
};
#endif

} // namespace

// The inverse holds one over the direction per axis. It should be finite, because infinity times a
// zero distance gives NaN in the box tests.
void StaticTree::cast(const btVector3& origin, const btVector3& inverse, float& limit, RayVisitor& visitor)
{
    if (nodes_.empty()) return;
    const RayLanes ray(origin, inverse);
    // Room for the deepest walk: at most three siblings wait per level.
    if (stack_.size() < size_t(3 * depth_ + 4)) stack_.resize(size_t(3 * depth_ + 4));
    Entry* stack = stack_.data();
    size_t top = 0;
    alignas(16) float enter[4];
    int32_t ref = 0;
    for (;;) {
        if (ref >= 0) {
            // Go on into the nearest child the ray enters; the others wait.
            const Node& n = nodes_[size_t(ref)];
            int mask = ray.enter(n.bounds, limit, enter) & n.used;
            if (mask != 0) {
                int nearest = __builtin_ctz(unsigned(mask));
                // Clearing the lowest set bit leaves the other entered children: mask 13 starts
                // with child 0 as nearest and goes on with 2 and 3.
                for (int rest = mask & (mask - 1); rest; rest &= rest - 1) {
                    int k = __builtin_ctz(unsigned(rest));
                    // After the swap k is the farther of the two, so the nearest child found so
                    // far is never put on the stack.
                    if (enter[k] < enter[nearest]) std::swap(k, nearest);
                    stack[top++] = {n.child[k], enter[k]};
                }
                ref = n.child[nearest];
                continue;
            }
        } else if (const Leaf& leaf = leaves_[size_t(~ref)]; leaf.user) {
            visitor.visitStatic(leaf.shape, leaf.user, limit);
        }
        // Next waiting entry the ray still reaches. Waiting siblings are not
        // sorted: pruning by the limit keeps the walk short anyway.
        for (;;) {
            if (top == 0) return;
            const Entry& e = stack[--top];
            // The limit may have dropped since this entry was pushed, so its entry distance is
            // compared again; a box that begins beyond the nearest hit is dropped with everything
            // below it.
            if (e.enter <= limit) {
                ref = e.ref;
                break;
            }
        }
    }
}

} // namespace eng
