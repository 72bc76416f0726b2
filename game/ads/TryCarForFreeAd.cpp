/*
 * Registers TryCarForFreeAd as a component with RewardedAdButton as its base.
 */
#include "game/ads/TryCarForFreeAd.h"

#include "engine/core/Reflection.h"

using revline::RewardedAdButton;
using revline::TryCarForFreeAd;
REVLINE_COMPONENT(TryCarForFreeAd, base<RewardedAdButton>("RewardedAdButton"))
