#pragma once
// Starting a level straight from the command line or a script, as the level
// selection would: the choice goes into the save data and the hand-over statics
// (the energy cost and the tips are the menu's and are skipped).
namespace eng {
class PrefStore;
}

void startCampaignLevel(eng::PrefStore& prefs, int mission, int level);
void startEventLevel(eng::PrefStore& prefs, int eventLevel);
