#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/driving/RoadNetwork.h"

namespace revline {

class Transform;

// The map's safety net. A car that leaves the box from `Min` to `Max` (below `Min.y` it has fallen
// under the map) is put back upright on the nearest point of `Roads` after `Delay` seconds, facing
// along the road, stopped. `Notice` shows for `NoticeSeconds` after each put-back.
// Without a target it looks for the car tagged "Player" every frame until one turns up.
class WorldBounds : public Component {
public:
    Ref<Transform> target;
    Vec3 Min{-1000, -5, -1000};
    Vec3 Max{1000, 1000, 1000};
    std::vector<RoadLine> Roads;
    float Lift = 0.5f;  // above the road point, so the wheels drop onto it
    float Delay = 0.5f;
    Ref<GameObject> Notice;
    float NoticeSeconds = 2.5f;

    bool inside(const Vec3& p) const;
    // Puts the car on the nearest road point now, whether or not it is out.
    void Respawn();

    void Update() override;

private:
    float outsideFor_ = -1;  // game seconds the car has been out; negative while it is in
    float noticeLeft_ = 0;
    void showNotice(bool on);
};

}  // namespace revline
