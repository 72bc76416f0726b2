/*
 * Registers CoinUiHandler with the engine's reflection, listing no fields or operations.
 */
#include "game/menus/CoinUiHandler.h"

#include "engine/core/Reflection.h"

using revline::CoinUiHandler;
REVLINE_COMPONENT(CoinUiHandler)
