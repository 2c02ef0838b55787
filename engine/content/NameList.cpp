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

// Case-insensitive edit distance; names are short, so the plain table is fine.
static size_t distance(std::string_view a, std::string_view b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string suggestion(std::string_view name, const std::vector<std::string>& candidates)
{
    if (name.size() > 64) return "";
    const std::string* best = nullptr;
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
