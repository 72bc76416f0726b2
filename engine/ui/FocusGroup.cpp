/*
 * Registers the focus group with reflection; it has no fields.
 */
#include "engine/ui/FocusGroup.h"

#include "engine/core/Reflection.h"

using revline::FocusGroup;
REVLINE_COMPONENT(FocusGroup)
