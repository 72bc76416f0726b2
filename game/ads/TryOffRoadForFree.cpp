#include "game/ads/TryOffRoadForFree.h"

#include "engine/core/Reflection.h"

using revline::RewardedAdButton;
using revline::TryOffRoadForFree;
REVLINE_COMPONENT(TryOffRoadForFree, base<RewardedAdButton>("RewardedAdButton"))
