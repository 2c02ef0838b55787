/*
 * Translates stored choices into quality calls, with applyStored reading the three keys and
 * sending each through the same function that handles a single change.
 */
#include "game/settings/DisplaySettings.h"

#include "engine/platform/QualitySettings.h"
#include "game/progress/ProgressKeys.h"

namespace DisplaySettings {

void applyGraphics(eng::QualitySettings& quality, int value)
{
    // The test must come before the conditional expression, which takes every non-zero value as 1:
    // a stored 2 would otherwise select kHigh. The two functions below guard their values
    // likewise.
    if (value == 0 || value == 1) quality.setLevel(value == 0 ? eng::QualitySettings::kLow : eng::QualitySettings::kHigh);
}

void applyShadow(eng::QualitySettings& quality, int value)
{
    if (value == 0 || value == 1) quality.setShadows(value == 0 ? eng::ShadowQuality::All : eng::ShadowQuality::Disable);
}

void applyDynamicResolution(eng::QualitySettings& quality, int value)
{
    if (value == 0 || value == 1) quality.setDynamicResolution(value == 0);
}

void applyStored(const eng::PrefStore& prefs, eng::QualitySettings& quality)
{
    applyGraphics(quality, Keys::Graphics.get(prefs));
    applyShadow(quality, Keys::Shadow.get(prefs));
    applyDynamicResolution(quality, Keys::DynamicResolution.get(prefs));
}

} // namespace DisplaySettings
