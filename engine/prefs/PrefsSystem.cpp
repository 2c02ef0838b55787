/*
 * Passes the unscaled clock to the store every time a frame ends.
 */
#include "engine/prefs/PrefsSystem.h"

#include "engine/core/Time.h"

namespace eng {

void PrefsSystem::endFrame() { store_.Tick(time_.unscaledTimeAsDouble()); }

} // namespace eng
