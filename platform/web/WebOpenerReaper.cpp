/*
 * Ties the reaping of launched openers to the engine's afterUpdate step.
 */
#include "platform/web/WebOpenerReaper.h"

#include "platform/web/WebOpener.h"

namespace revline {

void WebOpenerReaper::afterUpdate() { reapWebOpenerChildren(engine_); }

}  // namespace revline
