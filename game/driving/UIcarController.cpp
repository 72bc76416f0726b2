/*
 * Fills the speed, gear and rev read-outs from whichever player car is bound. Update first calls
 * bind, which keeps an existing reference or searches for the seat's car, then passes that car's
 * values to show. The standard controller takes precedence and the general vehicle is the
 * fallback, so both kinds of car end in the same drawing code.
 */
#include "game/driving/UIcarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/input/PlayerSeat.h"
#include "engine/settings/SettingsService.h"
#include "engine/ui/Widgets.h"
#include "game/driving/PlayerCar.h"
#include "platform/vehicles/StandardCarController.h"
#include "platform/vehicles/VehicleController.h"

namespace revline {

UIcarController::Gauge UIcarController::gauge(float revs) {
    const float r = revs * kRevScale;
    // The fill is limited to the dial's range, but the warning is judged before clamping. Revs of
    // 0.1 give 0.07, drawn as 0.2; revs of 1 give 0.7, drawn as 0.63 with over set.
    return {std::clamp(r, kMinFill, kMaxFill), r > kOverRevs};
}

std::string UIcarController::speedText(float speed) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<long>(std::nearbyint(speed)));
}

// Gear indices start at 0 for first gear, so 0 reads "1" and 3 reads "4". The reversing flag wins
// over any index.
std::string UIcarController::gearText(bool reversing, int gearIndex) {
    if (reversing) return "R";
    // Reverse engaged but hardly moving yet: neither a forward gear nor R.
    return gearIndex < 0 ? "N" : std::to_string(gearIndex + 1);
}

bool UIcarController::bind() {
    if (controller || otherCar_) return true;
    // Searched again every frame while nothing is bound, so a car that replaces a removed one,
    // whatever drives it, is picked up.
    GameObject* car = playerCar(engine(), PlayerSeat::of(gameObject()));
    if (!car) return false;
    controller.reset(car->getComponent<StandardCarController>());
    // Tried only when the car has no standard controller, so a search binds at most one of the two
    // references.
    if (!controller) otherCar_.reset(car->getComponent<VehicleController>());
    return controller || otherCar_;
}

void UIcarController::Start() { bind(); }

void UIcarController::Update() {
    if (!bind()) return;
    if (const StandardCarController* car = controller.get()) {
        show(car->speed(), car->normalizedRevs(), car->reversing(), car->currentGear());
    } else if (const VehicleController* v = otherCar_.get()) {
        // Reverse is inferred from a forward speed below -1, so a slight roll back keeps the gear
        // number. Negative gears are raised to 0, so this path never reads "N".
        show(v->speed(), v->revs(), v->forwardSpeed() < -1.0f, std::max(v->gear(), 0));
    }
}

void UIcarController::show(float metresPerSecond, float revs, bool reversing, int gearIndex) {
    const SpeedUnit unit = engine().shared<SettingsService>().get().speedUnit;
    if (Text* t = Speed.get()) {
        std::string s = speedText(speedIn(unit, metresPerSecond));
        if (t->text != s) t->text = std::move(s);
    }
    if (Text* t = SpeedCaption.get()) {
        const char* caption = unit == SpeedUnit::Kmh ? "KM/H" : "MPH";
        if (t->text != caption) t->text = caption;
    }
    if (Image* img = RPM.get()) {
        const Gauge g = gauge(revs);
        img->fillAmount = g.fill;
        img->color = ChangeColorRPM && g.over ? RPMover : RPMdefault;
    }
    if (Text* t = Gear.get()) {
        std::string s = gearText(reversing, gearIndex);
        if (t->text != s) t->text = std::move(s);
    }
}

}  // namespace revline

using revline::UIcarController;
REVLINE_COMPONENT(UIcarController, field(&UIcarController::controller, "controller"),
                  field(&UIcarController::Speed, "Speed"), field(&UIcarController::SpeedCaption, "SpeedCaption"),
                  field(&UIcarController::Gear, "Gear"), field(&UIcarController::RPM, "RPM"),
                  field(&UIcarController::ChangeColorRPM, "ChangeColorRPM"),
                  field(&UIcarController::RPMdefault, "RPMdefault"), field(&UIcarController::RPMover, "RPMover"))
