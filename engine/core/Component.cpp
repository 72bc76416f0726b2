/*
 * Links a component to its engine and holds its own switches. The accessors go through owner_, so
 * they need an attached component. setEnabled and startCoroutine change local state first and then
 * tell the engine, which calls the hooks and later resumes the sequences.
 */
#include "engine/core/Component.h"

#include "engine/input/PlayerSeat.h"
#include "engine/input/Seat.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace revline {

Component::~Component() {
    // Normally gone from the engine's lists when its object left the world; never leave a dangling entry.
    if (slots_[3] >= 0 && owner_) engine().forgetComponent(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return engine().log(); }
PrefsStore& Component::prefs() const { return engine().prefs(); }
Input& Component::input() const { return engine().input(); }
// Built anew on each call, from the seat the owner has at that moment.
Controls Component::controls() const {
    const Seats& seats = engine().shared<Seats>();
    return Controls(engine().input(), seats.player(PlayerSeat::of(*owner_)), seats.heldBack());
}
const Time& Component::time() const { return engine().time(); }

void Component::setEnabled(bool on) {
    // Setting the same value again calls no hook.
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroying();
}

void Component::startCoroutine(Coroutine c) {
    // A sequence refused here is destroyed along with c.
    if (c.done() || !owner_ || owner_->isDestroying() || !owner_->activeInHierarchy()) return;
    auto& p = c.handle().promise();
    p.resumeAt = 0;
    p.resumeFrame = 0;
    engine().guard(*this, "a coroutine", [&] { c.handle().resume(); });  // runs to its first wait
    if (c.done()) return;
    coroutines_.push_back(std::move(c));
    // The flag keeps the component to one entry in the engine's list, however many sequences it
    // starts.
    if (!listedForCoroutines_) {
        listedForCoroutines_ = true;
        engine().listCoroutines(*this);
    }
}

void Component::stopAllCoroutines() { coroutines_.clear(); }

WaitUntil Component::waitSeconds(float seconds) const { return WaitUntil{time().time + seconds}; }
WaitFrame Component::nextFrame() const { return WaitFrame{time().frameCount + 1}; }

}  // namespace revline
