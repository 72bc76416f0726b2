#pragma once
// The time trial's part of the driving HUD: lap time, best lap, the gate to drive through next
// with an arrow towards it, the difference to the best lap at each gate and a short line with the
// result of each lap. Shown while the driving HUD is (so the pause hides it too).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Widgets.h"
#include "game/driving/LapTimer.h"
#include "game/driving/Medal.h"

namespace revline {

class LapHud : public Component {
public:
    Ref<LapTimer> timer;
    Ref<GameObject> carUI;  // the driving HUD; this panel shows while it does
    Ref<GameObject> panel;
    Ref<Text> lapText;
    Ref<Text> bestText;
    Ref<Text> gateText;
    Ref<Text> medalText;
    Ref<Text> splitText;
    Ref<Text> resultText;
    Ref<Text> distanceText;
    // Dots drawn as an arrow pointing up in scene data; turned towards the next gate.
    Ref<GameObject> arrow;
    Color aheadColor{0.25f, 0.9f, 0.35f, 1};
    Color behindColor{1, 0.3f, 0.25f, 1};
    Color evenColor{1, 1, 1, 1};
    float splitSeconds = 4;
    float resultSeconds = 6;

    // "1:05.32": minutes, seconds and hundredths.
    static std::string lapTimeText(float seconds);
    // "+1.24" / "-0.50": a difference to the best, in seconds.
    static std::string differenceText(float seconds);
    // The arrow's turn on screen, radians clockwise: 0 when the target lies dead ahead.
    static float bearing(const Vec3& from, const Vec3& forward, const Vec3& target);

    void Start() override;
    void LateUpdate() override;

private:
    // Hears the timer's laps and gates, and the store's medal of this map.
    void listenTo(LapTimer* t);
    void lapFinished(const LapTimer::LapResult& r);
    void gateReached(const LapTimer::Split& s);
    void showSplit(float difference);
    void showLap(const LapTimer& t);
    void fade(Text* text, float& left, float dt);
    void pointArrow(const LapTimer& t);

    // A shown text and the numbers it was made from: it is formatted again only when they change.
    struct MadeText {
        std::array<double, 3> from{};
        std::string text;
        bool made = false;
        template <class Make>
        const std::string& of(const std::array<double, 3>& numbers, Make make) {
            if (!made || numbers != from) {
                from = numbers;
                text = make();
                made = true;
            }
            return text;
        }
    };

    std::vector<std::pair<Ref<RectTransform>, Vec2>> dots_;  // each dot with its place pointing up
    Ref<LapTimer> heard_;
    Connection laps_, gates_, medalStored_;
    Medal held_ = Medal::None;
    float splitLeft_ = 0;
    float resultLeft_ = 0;
    MadeText lap_, best_, gate_, medal_, distance_;
};

}  // namespace revline
