/*
 * Answers quality queries from one fixed table, clamping each index it is given so that a lookup
 * stays inside the table.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace eng {

// Shadow distance and resolution scale carry most of the cost under a
// software renderer, so the low levels save there first.
const std::array<QualityLevel, QualitySettings::kLevelCount> QualitySettings::kLevels = {{
    {"Very Low", 0.5f, ShadowQuality::Disable, 0.0f, 0, 0},
    {"Low", 0.75f, ShadowQuality::HardOnly, 25.0f, 512, 0},
    {"Medium", 1.0f, ShadowQuality::HardOnly, 40.0f, 1024, 0},
    {"Good", 1.0f, ShadowQuality::All, 60.0f, 1024, 2},
    {"High", 1.0f, ShadowQuality::All, 80.0f, 2048, 4},
    {"Ultra", 1.0f, ShadowQuality::All, 120.0f, 4096, 8},
}};

const QualityLevel& QualitySettings::level(int index) const
{
    return kLevels[size_t(std::clamp(index, 0, kLevelCount - 1))];
}

void QualitySettings::setLevel(int index)
{
    // Nothing in the class clears held_, so after holdLevel only another holdLevel changes the
    // level.
    if (!held_) current_ = std::clamp(index, 0, kLevelCount - 1);
}

void QualitySettings::holdLevel(int index)
{
    current_ = std::clamp(index, 0, kLevelCount - 1);
    held_ = true;
}

int QualitySettings::levelIndex(std::string_view name) const
{
    for (int i = 0; i < kLevelCount; ++i)
        if (name == kLevels[size_t(i)].name) return i;
    // The match is exact, case included: "Low" gives 1, "low" gives -1.
    return -1;
}

ShadowQuality QualitySettings::effectiveShadows() const
{
    // Relies on the enum running from Disable up to All: Ultra's All with a HardOnly setting gives
    // HardOnly.
    return std::min(current().shadows, shadows_);
}

} // namespace eng
