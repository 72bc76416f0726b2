"""Races on a driving map, for maps.py: the circuit, the race director "Race" and the rivals.

The seven rivals are templates "Rival1"..."Rival7", each one of the garage's cars driven by a
driver of its own, in its own colours, at its own skill. A rival is the map's own car of that
model (the same controller, sounds and effects) with a RivalDriver at the wheel: the keys that
switch a player's lights or put the car back on its wheels are taken off, and it carries no
tuning. The race director "Race" puts them on the circuit's grid when a race starts.

A map's generator adds, with the centre line of its circuit:

    objects += race.objects(circuit.circuit(corners, width))

merges `race.materials()` into its materials and `race.rival_templates(car_templates)` (the
map's untuned car templates by name) into its templates. The player's side of the race (its HUD,
results and championship standings) comes with it, from racehud.py.
"""
import copy
from dataclasses import dataclass

from . import racehud


@dataclass(frozen=True)
class Rival:
    driver: str
    car: str        # one of cars.CARS by name
    paint: str      # livery: body colour
    trim: str       # and its second colour
    skill: float    # 0..1


# In grid order, from pole. The rally car grips best of all the garage's cars: its driver, the least
# skilled, starts at the back.
ROSTER = [
    Rival("Ines Duarte", "Nimbus", "#E8E8EE", "#C81E32", 0.9),
    Rival("Tom Okafor", "Comet", "#1E8C4A", "#F2D21B", 0.8),
    Rival("Kenji Sato", "Kestrel", "#F0A000", "#202020", 0.7),
    Rival("Lucia Ferri", "Marlin", "#B01E78", "#F0F0F0", 0.6),
    Rival("Sam Whitlock", "Bison", "#8C5A28", "#E6E0D0", 0.5),
    Rival("Ada Novak", "Kestrel", "#28A0C8", "#F0F0F0", 0.45),
    Rival("Mara Lindqvist", "Vandal", "#1E3C96", "#F0F0F0", 0.3),
]

# What only the player's car does: switches worked by keys, the pause key.
PLAYER_ONLY = {"ToggleCarLights", "ToggleCarLightsWithRenderer", "HeadLight", "RestoreCar", "PauseVehicle"}
CONTROLLERS = {"StandardCarController", "VehiclePhysicsKit", "ArcadeVehicleController"}


def name(index):
    return "Rival%d" % (index + 1)


def materials():
    m = {}
    for i, r in enumerate(ROSTER):
        m[name(i) + "Paint"] = {"color": r.paint, "specular": 0.8}
        m[name(i) + "Trim"] = {"color": r.trim, "specular": 0.5}
    return m


def _renamed(data, car, rival):
    """`data` with references into the car (by its name) turned into the rival's, and the car's
    paint and trim into the rival's."""
    swap = {car + "Paint": rival + "Paint", car + "Trim": rival + "Trim"}
    if isinstance(data, list):
        return [_renamed(d, car, rival) for d in data]
    if not isinstance(data, dict):
        return data
    out = {}
    for k, v in data.items():
        if k == "ref" and isinstance(v, str) and (v == car or v.startswith(car + "/")):
            v = rival + v[len(car):]
        elif k == "material" and v in swap:
            v = swap[v]
        else:
            v = _renamed(v, car, rival)
        out[k] = v
    return out


def rival_template(index, base):
    """Rival `index` of the roster made from its car's template `base`."""
    r = ROSTER[index]
    t = _renamed(copy.deepcopy(base), r.car, name(index))
    t["name"] = name(index)
    t["tag"] = "Rival"
    comps = [c for c in t["components"] if c["type"] not in PLAYER_ONLY]
    for c in comps:
        if c["type"] in CONTROLLERS:
            c["inputEnabled"] = False
    comps.append({"type": "RivalDriver", "skill": r.skill, "driverName": r.driver, "carName": r.car})
    t["components"] = comps
    return t


def rival_templates(car_templates):
    return {name(i): rival_template(i, car_templates[r.car]) for i, r in enumerate(ROSTER)}


def director(laps=3):
    return {"name": "Race", "components": [{
        "type": "RaceDirector", "laps": laps, "circuit": {"ref": "Circuit", "component": "Circuit"},
        "rivals": [{"template": name(i)} for i in range(len(ROSTER))],
        "timeTrial": {"ref": "TimeTrial", "component": "LapTimer"},
        "gridSize": 8, "gridSeconds": 1, "countdownFrom": 3, "jumpStartPenalty": 3, "finishWait": 30}]}


def objects(circuit_object, laps=3):
    return [circuit_object, director(laps)] + racehud.objects()
