"""Two players on one screen: the "PlayerTwo" template is a copy of the player's own view (cameras,
minimap, HUD and race HUD) marked as player 2's, with a minimap texture of its own; the
"SplitScreen" object makes it when two players sit down and shares the screen between the views.
"TwoPlayerEar" is the one listener between the two cars. With one player none of it is made; a map
with the index spawner (the test track) drives one player only.

maps.py hands every driving map's objects to add().
"""
import copy

from .scenedata import obj, ref

# Player 1's parts of the view, in the order the scene has them; player 2's copy keeps the names.
VIEW = ["Cameras", "MiniMapCamera", "MiniMapArrow", "CarUI", "RaceHUD"]
# The time trial times player 1's car alone: its panel stays on player 1's view.
PLAYER_ONE_ONLY = ["LapHUD"]
TEMPLATE = "PlayerTwo"
EAR = "TwoPlayerEar"
MINIMAP = "rt:MiniMap"
MINIMAP_TWO = "rt:MiniMap2"


def _retextured(data):
    """`data` with player 1's minimap texture swapped for player 2's; the race lights beep once,
    from player 1's HUD."""
    if isinstance(data, dict):
        if data.get("texture") == MINIMAP:
            return dict(data, texture=MINIMAP_TWO)
        return {k: _retextured(v) for k, v in data.items() if not (data.get("type") == "RaceHud" and k == "beeps")}
    if isinstance(data, list):
        return [_retextured(v) for v in data]
    return data


def add(objects, templates):
    """Adds the two-player view to a driving map's `objects` and `templates` (in place)."""
    named = {o["name"]: o for o in objects}
    if "CarUI" not in named or "CarSpawner" not in named:
        return
    view = [named[n] for n in VIEW if n in named]
    templates[TEMPLATE] = obj(TEMPLATE, [{"type": "PlayerSeat", "player": 2}],
                              children=[_retextured(copy.deepcopy(o)) for o in view])
    objects.append(obj(EAR, [{"type": "AudioListener"}], active=False))
    objects.append(obj("SplitScreen", [{
        "type": "SplitScreen", "playerTwo": {"template": TEMPLATE},
        "playerOne": [ref(o["name"]) for o in view if o["name"] not in ("MiniMapCamera", "MiniMapArrow")] +
                     [ref(n) for n in PLAYER_ONE_ONLY if n in named],
        "pause": ref("PauseController", "EscToMenu"), "bounds": ref("WorldBounds", "WorldBounds"),
        "listener": ref(EAR)}]))
