#pragma once

namespace revline {

class Runner;

// `pad press|hold|release BUTTON` and `pad axis AXIS V`: a game controller for scenarios, through
// the same mapping as a real one (engine/window/Gamepad.h).
void installGamepadCommands(Runner& runner);

}  // namespace revline
