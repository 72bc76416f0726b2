#pragma once
#include <string>

#include "engine/core/Component.h"

namespace revline {

// Adds `amount` to the balance stored under `AddTo` on a key press, a collision or a touch.
// The balance is a float (the showroom's); a key already holding an integer (such as "Coins")
// stays an integer and gets the rounded amount, so the player's balance is never clobbered.
class AddCoins : public Component {
public:
    std::string AddTo;
    std::string keyboardKey;
    float amount = 0;
    bool OnCollision = false;
    bool OnTrigger = false;
    bool KeyBoard = false;

    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void add();
    void addAndRemove();
    bool used_ = false;  // a one-shot adder counts once, however many colliders touch it
};

}  // namespace revline
