#pragma once
// Two players on one screen. With two players seated, the map's view for player 2 (`playerTwo`: its
// cameras, minimap and HUDs, marked as player 2's) is made beside player 1's (`playerOne`), and each
// view draws on its part of the screen: side by side on a window at least `sideBySideWidth` wide
// and 16:9 or wider, else one above the other, unless the settings fix one. Both views' cameras
// draw from the one frame's scene data, so nothing of the scene is gathered twice.
//
// Sound: one listener, `listener`, midway between the two cars, facing their mean heading; the
// views' own listeners are switched off. With one player nothing here does anything.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/settings/Settings.h"

namespace revline {

class Camera;
class EscToMenu;
class WorldBounds;

class SplitScreen : public Component {
public:
    std::shared_ptr<Template> playerTwo;
    std::vector<Ref<GameObject>> playerOne;  // player 1's cameras and HUD canvases
    Ref<EscToMenu> pause;  // hides player 2's HUD with player 1's
    Ref<WorldBounds> bounds;  // player 1's safety net: player 2 gets one like it
    Ref<GameObject> listener;
    int sideBySideWidth = 1600;
    // A view much wider than 16:9 narrows its field of view to about what 16:9 shows across.
    float widestView = 1.15f;

    // State, for scripts.
    bool sideBySide = false;

    void Start() override;
    void LateUpdate() override;

    // The view of a player (0-based): player 1's first object, player 2's copy; none without one.
    GameObject* view(std::size_t player) const;
    static bool sideBySideFor(glm::vec2 screen, SplitLayout setting, int minWidth);
    // Normalised x, y, width, height of a player's part of the screen.
    static glm::vec4 viewport(std::size_t player, bool sideBySide);
    // The vertical field of view that keeps a view of `aspect` from showing more than `widest`
    // times what `fieldOfView` shows across at 16:9.
    static float fieldOfViewFor(float fieldOfView, float aspect, float widest);

private:
    void layOut(bool sideBySide, glm::vec2 screen);
    void placeListener();
    static void watchPlayerTwo(const WorldBounds& first, GameObject& second);
    std::vector<GameObject*> roots(std::size_t player) const;

    Ref<GameObject> secondView_;
    struct Lens {
        Ref<Camera> camera;
        float fieldOfView;  // as the scene made it
    };
    std::vector<Lens> lenses_;
    bool laidOut_ = false;
    glm::vec2 laidOutFor_{0.0f};
};

}  // namespace revline
