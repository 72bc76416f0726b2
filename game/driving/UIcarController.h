#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class Image;
class StandardCarController;
class VehicleController;
class Text;

// The driving HUD: speed in mph (or km/h, as the settings say), gear (or R) and a rev gauge that
// turns red near the top.
// Without a controller it looks for the car tagged "Player" every frame until one turns up, so a
// car spawned after the HUD started is still found.
class UIcarController : public Component {
public:
    static constexpr float kRevScale = 0.7f;
    static constexpr float kMinFill = 0.2f;
    static constexpr float kMaxFill = 0.63f;
    static constexpr float kOverRevs = 0.6f;

    Ref<StandardCarController> controller;
    Ref<Text> Speed;
    // The unit under the speed ("MPH", "KM/H").
    Ref<Text> SpeedCaption;
    Ref<Text> Gear;
    Ref<Image> RPM;
    bool ChangeColorRPM = true;
    Color RPMdefault{0, 0, 1, 1};
    Color RPMover{1, 0, 0, 1};

    struct Gauge {
        float fill;
        bool over;
    };
    // What the rev gauge shows for normalised revolutions `revs`.
    static Gauge gauge(float revs);
    // The speed read-out: nearest whole number, halves to the even neighbour.
    static std::string speedText(float speed);
    static std::string gearText(bool reversing, int gearIndex);

    void Start() override;
    void Update() override;

private:
    bool bind();
    // A "Player" car without a standard controller (arcade car, physics-kit car): the HUD shows the
    // same read-outs from its vehicle simulation, so it never sits at 0 while that car drives.
    Ref<VehicleController> otherCar_;
    void show(float metresPerSecond, float revs, bool reversing, int gearIndex);
};

}  // namespace revline
