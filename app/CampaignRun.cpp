#include "app/CampaignRun.h"

AutoplayResult playCampaign(const AutoplayOptions&, std::ostream&)
{
    AutoplayResult r;
    r.stopReason = "the menu hand-over is not written yet";
    return r;
}
