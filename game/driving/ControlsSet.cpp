/*
 * Switches the steering method from three button handlers that are registered by name. Each
 * handler uses show() to activate its own control object and deactivate the other two, then sets
 * the matching mode on MobileCarController. The component does not remember the choice itself.
 */
#include "game/driving/ControlsSet.h"

#include "engine/core/Reflection.h"
#include "platform/vehicles/MobileCarController.h"

namespace revline {

// Each caller passes exactly one true, which keeps two sets of controls from being switched on
// together. An unassigned object is skipped.
void ControlsSet::show(bool arrows, bool tilt, bool wheel) {
    if (GameObject* o = ArrowControllerON.get()) o->setActive(arrows);
    if (GameObject* o = AcceleratorControllerON.get()) o->setActive(tilt);
    if (GameObject* o = SteeringControllerON.get()) o->setActive(wheel);
}

void ControlsSet::ArrowControlsButtonPressed() {
    show(true, false, false);
    // The mode has to change along with the objects, or the controls on screen would not match the
    // way the car steers.
    MobileCarController::setSteeringMode(engine(), SteeringMode::TouchButtons);
}

void ControlsSet::AcceleratomerControlsButtonPressed() {
    show(false, true, false);
    MobileCarController::setSteeringMode(engine(), SteeringMode::Tilt);
}

void ControlsSet::SteeringControlsButtonPressed() {
    show(false, false, true);
    MobileCarController::setSteeringMode(engine(), SteeringMode::SteeringWheel);
}

}  // namespace revline

using revline::ControlsSet;
REVLINE_COMPONENT(ControlsSet, field(&ControlsSet::ArrowControllerON, "ArrowControllerON"),
                  field(&ControlsSet::AcceleratorControllerON, "AcceleratorControllerON"),
                  field(&ControlsSet::SteeringControllerON, "SteeringControllerON"),
                  op("ArrowControlsButtonPressed", &ControlsSet::ArrowControlsButtonPressed),
                  op("AcceleratomerControlsButtonPressed", &ControlsSet::AcceleratomerControlsButtonPressed),
                  op("SteeringControlsButtonPressed", &ControlsSet::SteeringControlsButtonPressed))
