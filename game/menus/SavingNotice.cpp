/*
 * Checks each frame whether the store is keeping progress, corrects the quit dialog's line to
 * match, and opens the warning the first time it is not.
 */
#include "game/menus/SavingNotice.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {
// Per engine, so the start screen coming back after a drive does not say it again.
struct SavingNoticeShown {
    bool shown = false;
};
}  // namespace

void SavingNotice::Update() {
    const PrefsStore& store = prefs();
    const bool saving = store.durable();
    // The text is written only when it differs, not every frame.
    if (Text* body = quitBody.get(); body && body->text != (saving ? kSaved : kNotSaved))
        body->text = saving ? kSaved : kNotSaved;
    bool& shown = engine().shared<SavingNoticeShown>().shown;
    // Without a message box this returns before `shown` is set, so the one warning isn't used up
    // unseen.
    if (saving || shown || !notice) return;
    shown = true;
    std::string why = store.notSavingReason();
    // The reason opens the message, so it gets a capital. toupper needs the unsigned char cast, as
    // a negative char is outside its range.
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    notice->show(kHeading, why + ".\n\nYou can play on, but coins, cars and records won now last only until you quit.");
}

}  // namespace revline

using revline::SavingNotice;
REVLINE_COMPONENT(SavingNotice, field(&SavingNotice::notice, "notice"), field(&SavingNotice::quitBody, "quitBody"))
