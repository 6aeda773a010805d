#pragma once
// The advertisements' effects on the running game: a rewarded video covers
// the running scene with the UI kit's touch-cancel layer, both kinds hold the
// sound manager's music, and an interstitial pauses the director. The game
// director puts them into IronSourceCommunicator when it is made.

#include "bridge/AdvertEffects.h"

AdvertEffects gameAdvertEffects();
