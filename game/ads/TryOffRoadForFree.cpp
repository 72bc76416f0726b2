/*
 * Registers TryOffRoadForFree for reflection, with RewardedAdButton as its reflected base.
 */
#include "game/ads/TryOffRoadForFree.h"

#include "engine/core/Reflection.h"

using revline::TryOffRoadForFree;
using revline::RewardedAdButton;
REVLINE_COMPONENT(TryOffRoadForFree, base<RewardedAdButton>("RewardedAdButton"))
