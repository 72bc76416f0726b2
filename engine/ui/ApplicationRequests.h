#pragma once
// What the game asks of the program that runs it, reached as engine.shared<ApplicationRequests>():
// the window's main loop ends once `quit` is set (store closed and window size saved on the way out).
namespace revline {

struct ApplicationRequests {
    bool quit = false;
};

}  // namespace revline
