/*
 * Sets up and runs a two-player screen. Start makes the second view from its template, switches
 * off both views' own listeners and notes the field of view of the cameras that draw to the
 * screen. Without two seats or a template it stops early and secondView_ stays empty, which makes
 * LateUpdate return at once. Otherwise LateUpdate calls layOut only when the window size or the
 * chosen layout differs from the last one laid out, and moves the shared listener every time.
 */
#include "game/driving/SplitScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerSeat.h"
#include "engine/input/Seat.h"
#include "engine/settings/SettingsService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "game/driving/EscToMenu.h"
#include "game/driving/PlayerCar.h"
#include "game/driving/WorldBounds.h"

namespace revline {
namespace {

// Calls fn on o itself, then on everything below it, depth first. fn must not add or remove
// children during the walk.
template <class F>
void eachBelow(GameObject& o, F&& fn) {
    fn(o);
    for (const auto& child : o.children()) eachBelow(*child, fn);
}

}  // namespace

// A fixed setting wins whatever the window's size. On Auto with a minimum of 1600, 1920x1080 goes
// side by side (1080 * 1.7 = 1836), while 1920x1200 is stacked (2040 is more than 1920).
bool SplitScreen::sideBySideFor(glm::vec2 screen, SplitLayout setting, int minWidth) {
    if (setting != SplitLayout::Auto) return setting == SplitLayout::SideBySide;
    // A little under 16:9 still counts: window sizes round.
    return screen.x >= static_cast<float>(minWidth) && screen.x >= screen.y * 1.7f;
}

glm::vec4 SplitScreen::viewport(std::size_t player, bool sideBySide) {
    const float second = player > 0 ? 1.0f : 0.0f;
    if (sideBySide) return {0.5f * second, 0.0f, 0.5f, 1.0f};
    return {0.0f, 0.5f * (1.0f - second), 1.0f, 0.5f};  // player 1 on top
}

// Compares half angles across: what 16:9 shows, times widest, is the limit, and a view within it
// is left alone. At 60 degrees, widest 1.15 and a stacked half of 1920x1080 (aspect 3.56), the
// limit is about 52.6 degrees against 64 shown, so the result drops to about 40.
float SplitScreen::fieldOfViewFor(float fieldOfView, float aspect, float widest) {
    const float half = glm::radians(fieldOfView) * 0.5f;
    const float across = std::atan(std::tan(half) * 16.0f / 9.0f) * widest;
    if (std::atan(std::tan(half) * aspect) <= across) return fieldOfView;
    return glm::degrees(2.0f * std::atan(std::tan(across) / aspect));
}

void SplitScreen::Start() {
    if (engine().shared<Seats>().count() < 2 || !playerTwo) return;
    GameObject* second = engine().instantiate(*playerTwo);
    if (!second) return;
    // PlayerSeat counts players from 1, the indices in this class from 0.
    if (!second->getComponent<PlayerSeat>()) second->addComponent<PlayerSeat>()->player = 2;
    second->setActive(true);
    // Has to be set before the loop below, since roots(1) reads it.
    secondView_.reset(second);
    for (std::size_t player = 0; player < 2; ++player)
        for (GameObject* root : roots(player))
            eachBelow(*root, [&](GameObject& o) {
                if (auto* ear = o.getComponent<AudioListener>()) ear->setEnabled(false);
                // A camera with a target texture doesn't draw to the screen, so it is neither
                // recorded here nor laid out later.
                if (auto* camera = o.getComponent<Camera>(); camera && !camera->targetTexture)
                    lenses_.push_back({Ref<Camera>(camera), camera->fieldOfView});
            });
    if (GameObject* ear = listener.get()) ear->setActive(true);
    if (EscToMenu* p = pause.get())
        if (GameObject* hud = second->findChild("CarUI")) p->PlayerHuds.emplace_back(hud);
    if (const WorldBounds* b = bounds.get()) watchPlayerTwo(*b, *second);
}

// Player 2's own safety net, on their view (so it follows their car), with their HUD's notice.
void SplitScreen::watchPlayerTwo(const WorldBounds& first, GameObject& second) {
    auto* net = second.addComponent<WorldBounds>();
    net->Min = first.Min;
    net->Max = first.Max;
    net->Roads = first.Roads;
    net->Lift = first.Lift;
    net->Delay = first.Delay;
    net->NoticeSeconds = first.NoticeSeconds;
    if (GameObject* hud = second.findChild("CarUI"))
        if (GameObject* notice = hud->findChild("Notice")) net->Notice.reset(notice);
}

GameObject* SplitScreen::view(std::size_t player) const {
    if (player == 0) return playerOne.empty() ? nullptr : playerOne.front().get();
    return player == 1 ? secondView_.get() : nullptr;
}

// Any index but 0 means player 2 here, unlike in view(). References that no longer resolve are
// skipped, so the result may be empty.
std::vector<GameObject*> SplitScreen::roots(std::size_t player) const {
    std::vector<GameObject*> out;
    if (player == 0) {
        for (const Ref<GameObject>& r : playerOne)
            if (GameObject* o = r.get()) out.push_back(o);
    } else if (GameObject* o = secondView_.get()) {
        out.push_back(o);
    }
    return out;
}

void SplitScreen::LateUpdate() {
    if (!secondView_) return;
    const auto* ui = engine().system<UiEventSystem>();
    const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(1280.0f, 720.0f);
    // The setting is read afresh each time, so changing it during play lays the screen out again.
    const bool wide = sideBySideFor(screen, engine().shared<SettingsService>().get().splitScreen, sideBySideWidth);
    if (!laidOut_ || wide != sideBySide || screen != laidOutFor_) layOut(wide, screen);
    placeListener();
}

void SplitScreen::layOut(bool wide, glm::vec2 screen) {
    sideBySide = wide;
    laidOut_ = true;
    laidOutFor_ = screen;
    for (std::size_t player = 0; player < 2; ++player) {
        const glm::vec4 part = viewport(player, wide);
        // The shape of this part in pixels; the floor of 1 keeps a window of no height from
        // dividing by zero.
        const float aspect = part.z * screen.x / std::max(part.w * screen.y, 1.0f);
        for (GameObject* root : roots(player))
            eachBelow(*root, [&](GameObject& o) {
                if (auto* canvas = o.getComponent<Canvas>()) canvas->viewport = part;
                auto* camera = o.getComponent<Camera>();
                if (!camera || camera->targetTexture) return;
                camera->viewport = part;
                // Works from the field of view noted in Start, not the camera's current one, or
                // each resize would narrow an already narrowed view further.
                for (const Lens& l : lenses_)
                    if (l.camera.get() == camera)
                        camera->fieldOfView = fieldOfViewFor(l.fieldOfView, aspect, widestView);
            });
    }
}

void SplitScreen::placeListener() {
    GameObject* ear = listener.get();
    GameObject* one = playerCar(engine(), 0);
    GameObject* two = playerCar(engine(), 1);
    if (!ear || !one || !two) return;
    const Transform& a = one->transform();
    const Transform& b = two->transform();
    Vec3 facing = a.forward() + b.forward();
    facing.y = 0;
    // Cars facing opposite ways cancel out, and a near-zero vector can't be normalised, so player
    // 1's heading decides.
    if (glm::length(facing) < 1e-3f) facing = a.forward();
    ear->transform().setLocalPose(0.5f * (a.position() + b.position()), lookRotation(glm::normalize(facing), kUp));
}

}  // namespace revline

using revline::SplitScreen;
REVLINE_COMPONENT(SplitScreen, field(&SplitScreen::playerTwo, "playerTwo"), field(&SplitScreen::playerOne, "playerOne"),
                  field(&SplitScreen::pause, "pause"), field(&SplitScreen::bounds, "bounds"),
                  field(&SplitScreen::listener, "listener"), field(&SplitScreen::sideBySideWidth, "sideBySideWidth"),
                  field(&SplitScreen::widestView, "widestView"), field(&SplitScreen::sideBySide, "sideBySide"))
