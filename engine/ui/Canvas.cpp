/*
 * Registers the canvas's order and viewport fields with reflection by name.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Reflection.h"

using namespace revline;

REVLINE_COMPONENT(Canvas, field(&Canvas::sortingOrder, "sortingOrder"), field(&Canvas::viewport, "viewport"))
