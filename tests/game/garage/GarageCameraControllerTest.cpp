/*
 * Moves the mouse for one frame with the middle button held or not, and checks the angles
 * GarageCameraController keeps and the rotation it gives the camera.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/garage/GarageCameraController.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

struct Drag {
    const char* name;
    bool middleHeld;
    Vec2 move;  // pixels this frame; the axes read 0.1 per pixel
    float sensitivity;
    float yaw, pitch;  // expected after starting from yaw 0, pitch 45
};

class GarageCameraDrag : public ::testing::TestWithParam<Drag> {};

TEST_P(GarageCameraDrag, TurnsOnlyWhileTheMiddleButtonIsHeld) {
    const Drag& d = GetParam();
    test::TempContent content;
    auto engine = test::makeEngine(content);
    GameObject* cam = engine->createObject("Camera");
    // Differs from the controller's starting angles, so a rotation written without the button held
    // would show.
    const Quat sceneRotation = quatFromEuler({10, 20, 0});
    cam->transform().setRotation(sceneRotation);
    auto* c = cam->addComponent<GarageCameraController>();
    c->Sensitivity = d.sensitivity;
    // xDeg is the pitch and yDeg the yaw, as the expected rotation below is built.
    c->xDeg = 45;
    engine->input().setMousePosition({500, 300});
    // Settles the mouse at its start, so the next frame sees just the case's move.
    engine->frame(1.0f / 60);
    engine->input().setMouseButton(2, d.middleHeld);
    engine->input().setMousePosition(Vec2(500, 300) + d.move);
    engine->frame(1.0f / 60);
    EXPECT_NEAR(c->yDeg, d.yaw, 1e-4);
    EXPECT_NEAR(c->xDeg, d.pitch, 1e-4);
    const Quat want = d.middleHeld ? quatFromEuler({d.pitch, d.yaw, 0}) : sceneRotation;
    EXPECT_NEAR(std::abs(glm::dot(cam->transform().rotation(), want)), 1, 1e-5);
}

// Dragging right by 100 pixels reads 10 and lowers the yaw to -10. Pitch stays within 0 to 90:
// past_top would reach 145 and past_bottom -55. In "still", holding the button without moving
// already replaces the scene's rotation with pitch 45, yaw 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarageCameraDrag,
    ::testing::Values(Drag{"not_held", false, {100, 100}, 1, 0, 45}, Drag{"right", true, {100, 0}, 1, -10, 45},
                      Drag{"left_sensitive", true, {-50, 0}, 2, 10, 45}, Drag{"up", true, {0, 200}, 1, 0, 65},
                      Drag{"past_top", true, {0, 1000}, 1, 0, 90}, Drag{"past_bottom", true, {0, -1000}, 1, 0, 0},
                      Drag{"still", true, {0, 0}, 1, 0, 45}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace revline
