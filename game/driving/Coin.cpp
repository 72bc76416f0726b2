/*
 * Registers the coin, exposing its stored balance as a property.
 */
#include "game/driving/Coin.h"

#include "engine/core/Reflection.h"

using revline::Coin;
REVLINE_COMPONENT(Coin, prop<Coin>("totalnoOfCoins", &Coin::balance, &Coin::setBalance))
