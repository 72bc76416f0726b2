"""Two players on one screen: the "PlayerTwo" template is a copy of the player's own view (cameras,
minimap, HUD, lap panel and race HUD) marked as player 2's, with a minimap texture, a lap timer
(on player 1's gates) and a ghost of its own; the
"SplitScreen" object makes it when two players sit down and shares the screen between the views.
"TwoPlayerEar" is the one listener between the two cars. With one player none of it is made; a map
with the index spawner (the test track) drives one player only.

maps.py hands every driving map's objects to add().
"""
import copy

from .scenedata import obj, ref

# Player 1's parts of the view, in the order the scene has them; player 2's copy keeps the names.
VIEW = ["Cameras", "MiniMapCamera", "MiniMapArrow", "CarUI", "LapHUD", "RaceHUD"]
# Player 2's own lap timer, on player 1's gates ("TimeTrial"), for player 2's lap panel, and the
# ghost it shows at player 2's lap time (its reference finds the template's copy first).
TIMER = "PlayerTimeTrial"
GHOST = "Ghost"
TEMPLATE = "PlayerTwo"
EAR = "TwoPlayerEar"
MINIMAP = "rt:MiniMap"
MINIMAP_TWO = "rt:MiniMap2"


def _retextured(data):
    """`data` with player 1's minimap texture swapped for player 2's and the lap panel on player 2's
    timer; the race lights beep once, from player 1's HUD."""
    if isinstance(data, dict):
        if data.get("texture") == MINIMAP:
            return dict(data, texture=MINIMAP_TWO)
        if data.get("type") == "LapHud":
            data = dict(data, timer=ref(TIMER, "LapTimer"))
        return {k: _retextured(v) for k, v in data.items() if not (data.get("type") == "RaceHud" and k == "beeps")}
    if isinstance(data, list):
        return [_retextured(v) for v in data]
    return data


def _timer(time_trial):
    """Player 2's lap timer: the map's medals, counting the gates of `time_trial` (player 1's)."""
    mine = next(c for c in time_trial["components"] if c["type"] == "LapTimer")
    timer = dict(mine)
    timer["course"] = ref(time_trial["name"], "LapTimer")
    return obj(TIMER, [timer])


def add(objects, templates):
    """Adds the two-player view to a driving map's `objects` and `templates` (in place)."""
    named = {o["name"]: o for o in objects}
    if "CarUI" not in named or "CarSpawner" not in named:
        return
    view = [named[n] for n in VIEW if n in named]
    children = [_retextured(copy.deepcopy(o)) for o in view]
    if "TimeTrial" in named:
        children.append(_timer(named["TimeTrial"]))
        if GHOST in named:
            children.append(copy.deepcopy(named[GHOST]))
    templates[TEMPLATE] = obj(TEMPLATE, [{"type": "PlayerSeat", "player": 2}], children=children)
    objects.append(obj(EAR, [{"type": "AudioListener"}], active=False))
    objects.append(obj("SplitScreen", [{
        "type": "SplitScreen", "playerTwo": {"template": TEMPLATE},
        "playerOne": [ref(o["name"]) for o in view if o["name"] not in ("MiniMapCamera", "MiniMapArrow")],
        "pause": ref("PauseController", "EscToMenu"), "bounds": ref("WorldBounds", "WorldBounds"),
        "listener": ref(EAR)}]))
