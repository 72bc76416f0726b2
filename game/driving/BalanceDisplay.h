#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace revline {

class Text;

// The coin and diamond balance on the driving HUD. Whenever a balance grows (a coin, a diamond, a
// bonus crate) a "+N" shows beside it, rises by `Rise` reference pixels and fades out over
// `GainSeconds`; gains that come while it shows add up in it.
class BalanceDisplay : public Component {
public:
    Ref<Text> CoinsText;
    Ref<Text> DiamondsText;
    Ref<Text> CoinsGain;
    Ref<Text> DiamondsGain;
    float GainSeconds = 1.4f;
    float Rise = 22;

    void Start() override;
    void Update() override;

private:
    struct Counter {
        int shown = 0;
        int gain = 0;
        float left = 0;  // seconds the gain still shows
        Vec3 home{0, 0, 0};
        float alpha = 1;
    };
    Counter coins_, diamonds_;
    Connection balances_;
    void prepare(Counter& c, Text* gain);
    void show(Counter& c, int balance, Text* amount);
    void fade(Counter& c, Text* gain, float dt);
};

}  // namespace revline
