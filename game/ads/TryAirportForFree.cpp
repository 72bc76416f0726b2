/*
 * Registers TryAirportForFree as a component with RewardedAdButton as its base.
 */
#include "game/ads/TryAirportForFree.h"

#include "engine/core/Reflection.h"

using revline::RewardedAdButton;
using revline::TryAirportForFree;
REVLINE_COMPONENT(TryAirportForFree, base<RewardedAdButton>("RewardedAdButton"))
