/*
 * Turns advert results into names and back; parsing compares against adResultName() itself, so
 * both directions share one spelling, and it leaves the output untouched when nothing matches.
 */
#include "platform/ads/AdListener.h"

namespace revline {

const char* adResultName(AdResult r) {
    switch (r) {
    case AdResult::Finished: return "finished";
    case AdResult::Skipped: return "skipped";
    case AdResult::Failed: return "failed";
    }
    return "failed";
}

bool parseAdResult(const std::string& text, AdResult& out) {
    for (AdResult r : {AdResult::Finished, AdResult::Skipped, AdResult::Failed})
        if (text == adResultName(r)) {
            out = r;
            return true;
        }
    return false;
}

}  // namespace revline
