#pragma once

namespace revline {

class Runner;

// Objects by path: `expect-active`, `expect-exists`, `expect-missing`, `expect-count`, and `dump`
// of the hierarchy with every component's fields in scene-data form.
void installObjectCommands(Runner& runner);

}  // namespace revline
