/*
 * Passes the SceneToLoad name to the engine as a load request, unchanged and without checking it
 * first.
 */
#include "game/menus/RaceSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

void RaceSelect::LoadScene() { engine().requestSceneLoad(SceneToLoad); }

}  // namespace revline

using revline::RaceSelect;
REVLINE_COMPONENT(RaceSelect, field(&RaceSelect::SceneToLoad, "SceneToLoad"), op("LoadScene", &RaceSelect::LoadScene))
