/*
 * Adds a fixed amount to the stored balance that AddTo names, on a key press, a collision or a
 * trigger. A contact pays once and removes the object, while the key pays at each press and leaves
 * it in place.
 */
#include "game/driving/AddCoins.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Balance.h"
#include "game/driving/RivalDriver.h"
#include "platform/vehicles/DrivePause.h"

namespace revline {

// A balance stored as an int stays an int; any other takes the float path.
void AddCoins::add() {
    PrefsStore& store = prefs();
    if (store.typeOf(AddTo) == PrefsStore::Type::Int) {
        const int sum = balance::saturatedSum(store.getInt(AddTo), amount);
        store.setInt(AddTo, sum);
        return;
    }
    float stored = store.getFloat(AddTo, 0.0f);
    // An unusable balance is logged and counted as 0, so the payment still goes through.
    if (!balance::usable(stored)) {
        log().warning(balance::unusableWarning(AddTo, stored));
        stored = 0;
    }
    store.setFloat(AddTo, balance::finiteSum(stored, amount));
}

void AddCoins::addAndRemove() {
    // Further contacts can arrive before the object is gone, and with both contact switches on
    // either kind may come first; only the first pays.
    if (used_) return;
    used_ = true;
    add();
    engine().destroy(&gameObject());
}

void AddCoins::Update() {
    // Its key is a driving key: behind the pause menu it waits like the others.
    if (DrivePause::on(engine())) return;
    if (KeyBoard && !keyboardKey.empty() && input().getKeyDown(keyboardKey)) add();
}

// A rival driving through the player's pick-up neither pays the player nor takes it away.
void AddCoins::OnCollisionEnter(const Collision& collision) {
    // A collision without an object cannot be a rival, so it pays.
    if (OnCollision && !(collision.gameObject() && RivalDriver::drives(*collision.gameObject()))) addAndRemove();
}

void AddCoins::OnTriggerEnter(Collider& other) {
    if (OnTrigger && !RivalDriver::drives(other.gameObject())) addAndRemove();
}

}  // namespace revline

using revline::AddCoins;
REVLINE_COMPONENT(AddCoins, field(&AddCoins::AddTo, "AddTo"), field(&AddCoins::keyboardKey, "keyboardKey"),
                  field(&AddCoins::amount, "amount"), field(&AddCoins::OnCollision, "OnCollision"),
                  field(&AddCoins::OnTrigger, "OnTrigger"), field(&AddCoins::KeyBoard, "KeyBoard"))
