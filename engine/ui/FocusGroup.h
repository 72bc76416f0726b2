#pragma once
// Controls that Tab goes through together, before the controls beside them: a column of a form.
// The group takes its place in reading order by the box round its controls; inside it the
// controls go in reading order too. The arrows still move to the nearest control.
#include "engine/core/Component.h"

namespace revline {

class FocusGroup : public Component {};

}  // namespace revline
