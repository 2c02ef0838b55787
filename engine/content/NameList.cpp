/*
 * Builds the parts of an error message that help the author find the right name: a shortened list,
 * and the candidate with the smallest edit distance.
 */
#include "engine/content/NameList.h"

#include <algorithm>
#include <cctype>

namespace eng {

std::string joinNames(const std::vector<std::string>& names, size_t max)
{
    std::string out;
    for (size_t i = 0; i < names.size() && i < max; ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    if (names.size() > max) out += ", ... (" + std::to_string(names.size() - max) + " more)";
    return out;
}

// Case-insensitive edit distance where swapping two neighbours counts once
// ("nmae" is one step from "name"); names are short, so plain rows will do.
static size_t distance(std::string_view a, std::string_view b)
{
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // Rows for i-2, i-1 and i; the swap case looks two rows back.
    std::vector<size_t> before(b.size() + 1), prev(b.size() + 1), row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({prev[j] + 1, row[j - 1] + 1, prev[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // For "nmae" and "name" at i = 3, j = 3 the crossed letters match, so the cost is
            // before[1] + 1 = 0 + 1 = 1.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // After both swaps prev holds the finished row, and row holds the oldest one, ready to be
        // overwritten.
        std::swap(before, prev);
        std::swap(prev, row);
    }
    return prev[b.size()];
}

std::string suggestion(std::string_view name, const std::vector<std::string>& candidates)
{
    if (name.size() > 64) return "";
    const std::string* best = nullptr;
    // One above the largest accepted distance, because the test below is strict: 4 letters allow 1
    // edit, 9 allow 3. On a tie the earlier candidate stays.
    size_t bestDistance = std::max<size_t>(1, name.size() / 3) + 1;
    for (const std::string& c : candidates) {
        if (c.size() > 64) continue;
        size_t d = distance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean '" + *best + "'?)" : "";
}

} // namespace eng
