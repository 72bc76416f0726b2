/*
 * Registers the GlobalCollection marker with reflection, listing no fields or operations.
 */
#include "game/menus/GlobalCollection.h"

#include "engine/core/Reflection.h"

using revline::GlobalCollection;
REVLINE_COMPONENT(GlobalCollection)
