/*
 * Turns the object a little every frame, by the drag while the pointer is held and by a fixed step
 * otherwise. Update() gets the frame's state from pointer(), which looks at the mouse before
 * touches. mouseReference carries the last position over to the next frame, so each turn covers
 * only the newest movement.
 */
#include "game/showroom/ViewItem.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace revline {

void ViewItem::Start() { rotation = Vec3(0, 0, 0); }

bool ViewItem::pointer(bool& wentDown, Vec3& position) const {
    const Input& in = input();
    if (in.getMouseButton(0) || in.getMouseButtonDown(0)) {
        wentDown = in.getMouseButtonDown(0);
        position = Vec3(in.mousePosition(), 0);
        return true;
    }
    if (in.touchCount() > 0) {
        const Touch& t = in.touches().front();
        wentDown = t.phase == TouchPhase::Began;
        position = Vec3(t.position, 0);
        return t.phase != TouchPhase::Ended;
    }
    wentDown = false;
    return false;
}

void ViewItem::Update() {
    bool wentDown = false;
    Vec3 at{0, 0, 0};
    const bool held = pointer(wentDown, at);
    // Without this reset, a new drag would be measured from where the previous one ended and the
    // object would jump.
    if (wentDown) mouseReference = at;
    if (held) {
        mouseOffset = at - mouseReference;
        // With sensitivity 0.5, an offset of (10, 4) turns it by -7 degrees, while (10, -10)
        // cancels out to none.
        rotation.z = -(mouseOffset.x + mouseOffset.y) * sensitivity;
        transform().rotate(rotation, Space::Self);
        mouseReference = at;
        return;
    }
    // A fixed turn per frame, not scaled by frame time: the spin follows the frame rate.
    const float step = counterclockwise ? -sensitivity : sensitivity;
    transform().rotate(Vec3(0, 0, step), Space::Self);
}

}  // namespace revline

using revline::ViewItem;
REVLINE_COMPONENT(ViewItem, field(&ViewItem::sensitivity, "sensitivity"),
                  field(&ViewItem::counterclockwise, "counterclockwise"),
                  field(&ViewItem::mouseReference, "mouseReference"), field(&ViewItem::mouseOffset, "mouseOffset"),
                  field(&ViewItem::rotation, "rotation"))
