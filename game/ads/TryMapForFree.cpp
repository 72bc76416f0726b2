/*
 * Registers three map buttons on one base; only TryMapForFree exposes its map as a field, since
 * the others set theirs on construction.
 */
#include "game/ads/TryMapForFree.h"

#include "engine/core/Reflection.h"

using revline::RewardedAdButton;
using revline::TryAirportForFree;
using revline::TryMapForFree;
using revline::TryOffRoadForFree;
REVLINE_COMPONENT(TryMapForFree, base<RewardedAdButton>("RewardedAdButton"), field(&TryMapForFree::map, "map"))
REVLINE_COMPONENT(TryAirportForFree, base<RewardedAdButton>("RewardedAdButton"))
REVLINE_COMPONENT(TryOffRoadForFree, base<RewardedAdButton>("RewardedAdButton"))
