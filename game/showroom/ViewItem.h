#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

// Turns its object about its own forward axis: by the drag of the primary pointer (mouse button 0,
// or the first touch) while held, and slowly on its own while left alone.
class ViewItem : public Component {
public:
    float sensitivity = 0;  // degrees per pixel of drag; degrees of idle spin per frame
    bool counterclockwise = false;
    Vec3 mouseReference{0, 0, 0};
    Vec3 mouseOffset{0, 0, 0};
    Vec3 rotation{0, 0, 0};

    void Start() override;
    void Update() override;

private:
    // Primary pointer of this frame: whether it went down, is held, and where it is.
    bool pointer(bool& wentDown, Vec3& position) const;
};

}  // namespace revline
