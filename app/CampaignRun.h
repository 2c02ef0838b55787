#pragma once
// `autoplay --all`: a new player's whole game. From a fresh store the game
// boots into the menu; the bot plays the 20 campaign levels in unlock order
// and then the event levels, each started from the menu's level selection
// (energy, unlocks and the rewards' hand-over as a player gets them), buys
// what a level's requirement asks for through the shop, and returns to the
// menu with the completion dialog's Next button.
#include "app/AutoplayCommand.h"

#include <iosfwd>

class Game;

AutoplayResult playCampaign(const AutoplayOptions& options, std::ostream& log);
// The same in a game made by the caller, which can look at it afterwards.
AutoplayResult playCampaign(Game& game, const AutoplayOptions& options, std::ostream& log);
