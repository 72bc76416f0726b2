/*
 * Registers FreeCoins for reflection, with RewardedAdButton as its reflected base.
 */
#include "game/ads/FreeCoins.h"

#include "engine/core/Reflection.h"

using revline::FreeCoins;
using revline::RewardedAdButton;
REVLINE_COMPONENT(FreeCoins, base<RewardedAdButton>("RewardedAdButton"))
