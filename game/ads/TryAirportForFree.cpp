/*
 * Registers TryAirportForFree for reflection, with RewardedAdButton as its reflected base.
 */
#include "game/ads/TryAirportForFree.h"

#include "engine/core/Reflection.h"

using revline::TryAirportForFree;
using revline::RewardedAdButton;
REVLINE_COMPONENT(TryAirportForFree, base<RewardedAdButton>("RewardedAdButton"))
