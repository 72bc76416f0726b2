#pragma once
// The race's part of the driving HUD, shown while a race is on and the driving HUD is: the
// player's position ("P3" of "/8"), lap, race clock, best lap, the gaps to the cars ahead and
// behind, a penalty when there is one, the starting lights (one red light more each second, all
// green at GO, with a beep each) and the wrong-way warning. The finish shows the position reached
// until the results table comes up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class AudioSource;
class RaceDirector;
class RaceMode;

class RaceHud : public Component {
public:
    Ref<RaceDirector> race;
    Ref<RaceMode> mode;
    Ref<GameObject> carUI;  // the driving HUD; this one shows while it does
    Ref<GameObject> panel;  // everything below, shown during a race
    Ref<GameObject> board;  // the position, lap and times
    Ref<Text> positionText;
    Ref<Text> ofText;
    Ref<Text> lapText;
    Ref<Text> timeText;
    Ref<Text> bestText;
    Ref<Text> aheadText;
    Ref<Text> behindText;
    Ref<Text> penaltyText;
    Ref<GameObject> wrongWay;
    Ref<GameObject> lightsPanel;
    std::vector<Ref<Image>> lights;
    Ref<Text> callText;  // "3", "2", "1", "GO!", "FINISHED"
    Ref<AudioSource> beeps;
    std::shared_ptr<AudioClip> countClip;
    std::shared_ptr<AudioClip> goClip;
    Color lightOff{0.16f, 0.05f, 0.05f, 1};
    Color lightRed{1, 0.12f, 0.1f, 1};
    Color lightGreen{0.2f, 1, 0.3f, 1};
    float goSeconds = 1.5f;  // the green lights and "GO!" stay this long
    float blinkSeconds = 0.35f;  // the wrong-way warning's blink

    // "+1.24": how far a car is behind another; "--" when not known.
    static std::string gapText(double seconds);

    void LateUpdate() override;

private:
    void showLights(const RaceDirector& r);
    void showBoard(const RaceDirector& r);
    void showCall(const RaceDirector& r, float dt);

    int lastLight_ = -1;
    float sinceGo_ = -1;
    float blink_ = 0;
    int seenStart_ = -1;
};

}  // namespace revline
