#pragma once

namespace revline {

// Frame clock. Game time runs at timeScale × real time; fixed steps are in game time.
struct Time {
    double time = 0;  // game time since start
    double unscaledTime = 0;
    float deltaTime = 0;  // game time of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace revline
