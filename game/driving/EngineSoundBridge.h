#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class ArcadeVehicleAudio;
class ArcadeVehicleController;
class MobileEngineSound;

// Gives an arcade-controller car the engine sound of the mobile engine-sound component: silences
// the controller's own engine audio, copies revs, speed, throttle and reverse across every frame,
// and holds the sound in its shifting state (gas released) for `waitAtShifting` seconds of game
// time around each gear change.
class EngineSoundBridge : public Component {
public:
    Ref<MobileEngineSound> engineSound;
    Ref<ArcadeVehicleAudio> va;
    Ref<ArcadeVehicleController> vc;
    std::shared_ptr<AudioClip> noneClip;
    float lastGear = 0;
    bool gearChanging = false;
    Ref<GameObject> car;
    float waitAtShifting = 0.2f;

    void Start() override;
    void Update() override;

private:
    Coroutine WaitForShifting();
};

}  // namespace revline
