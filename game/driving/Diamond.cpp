/*
 * Registers the diamond, exposing its stored balance as a property.
 */
#include "game/driving/Diamond.h"

#include "engine/core/Reflection.h"

using revline::Diamond;
REVLINE_COMPONENT(Diamond, prop<Diamond>("totalnoOfDiamonds", &Diamond::balance, &Diamond::setBalance))
