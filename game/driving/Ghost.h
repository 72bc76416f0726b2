#pragma once
// The best lap driven again: a see-through copy of the car that set it, with no collider and no
// sound, placed at the recording's pose for the current lap time. The LapTimer shows and hides it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace revline {

class GhostRecording;

class Ghost : public Component {
public:
    // One model per car, named "Ghost" and the car's name ("GhostKestrel"), so nothing looking for a
    // car by its name finds one; the first stands in for a car not listed.
    std::vector<Ref<GameObject>> models;

    void show(const GhostRecording& lap, float lapTime);
    void hide();

private:
    GameObject* modelFor(const std::string& car) const;
};

}  // namespace revline
