/*
 * Registers TryCarForFreeAd for reflection, with RewardedAdButton as its reflected base.
 */
#include "game/ads/TryCarForFreeAd.h"

#include "engine/core/Reflection.h"

using revline::TryCarForFreeAd;
using revline::RewardedAdButton;
REVLINE_COMPONENT(TryCarForFreeAd, base<RewardedAdButton>("RewardedAdButton"))
