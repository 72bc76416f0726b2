/*
 * Passes the configured address to the platform's web opener, together with the engine it needs.
 */
#include "game/menus/UrlOpener.h"

#include "engine/core/Reflection.h"
#include "platform/web/WebOpener.h"

namespace revline {

void UrlOpener::Open() { openWebAddress(engine(), url); }

}  // namespace revline

using revline::UrlOpener;
REVLINE_COMPONENT(UrlOpener, field(&UrlOpener::url, "url"), op("Open", &UrlOpener::Open))
