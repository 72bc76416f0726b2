"""The six cars of Revline, built from primitives, shared by every scene generator.

Each car is a body, a cabin with glass, four wheels with rims, head and tail lights and a few
details that set it apart (spoiler, roof bar, bull bar...). The same function builds the look for
the garage display and for the driveable car of a map, so a car looks the same everywhere.

Use from another generator in this folder:

    from . import cars
    scene["materials"].update(cars.materials())
    garage_children = [cars.garage_car(c.name, active=(i == 0)) for i, c in enumerate(cars.CARS)]
    templates = {c.name: cars.driveable_car(c.name) for c in cars.CARS}

The car object sits at road level (y = 0), faces +Z and carries its parts as children, so the
object's origin is where the vehicle controller expects it. Lock state and prices live here too:
the garage shows them, and a map needs only the names.
"""
from dataclasses import dataclass

from . import carmesh
from .scenedata import mesh

# The marker that keeps a car open whatever the store holds.
UNLOCKED_MARKER = "SuparuBRZUnLocked"


@dataclass(frozen=True)
class Car:
    name: str
    title: str            # what the garage shows
    paint: str            # body colour
    trim: str             # second colour: stripes, bumpers, spoiler
    length: float         # body
    width: float
    body_height: float
    cabin: tuple          # (width share, height, length share, z offset share of length)
    wheel_radius: float
    ride: float           # body bottom above the road
    extras: tuple         # detail parts: "spoiler", "roofbar", "bullbar", "stripe", "scoop", "fins"
    max_speed: float      # the controller's own values; the garage sliders show them
    brake_torque: float
    engine_torque: float
    nos: bool
    turbo: bool
    coin_cost: int        # > 0: bought with coins
    diamond_cost: int     # > 0: bought with diamonds
    unlocked: bool        # open from the start


CARS = [
    Car("Kestrel", "Kestrel GT", "#C8202A", "#1A1A1A", 4.2, 1.82, 0.62, (0.78, 0.42, 0.22, -0.1),
        0.34, 0.18, ("spoiler", "stripe"), 180, 4800, 420, False, False, 0, 0, True),
    Car("Marlin", "Marlin Hatch", "#2A6FD6", "#E8E8E8", 3.9, 1.76, 0.63, (0.8, 0.5, 0.42, -0.16),
        0.32, 0.17, ("roofbar",), 165, 4400, 380, False, False, 0, 0, True),
    Car("Bison", "Bison Pickup", "#3F7A3A", "#2B2B2B", 4.8, 1.98, 0.72, (0.84, 0.58, 0.2, 0.12),
        0.42, 0.32, ("bullbar", "bed"), 160, 5600, 520, False, True, 30, 0, False),
    Car("Comet", "Comet RS", "#F2B705", "#141414", 4.4, 1.9, 0.6, (0.74, 0.38, 0.16, -0.08),
        0.35, 0.15, ("spoiler", "scoop", "stripe"), 215, 5200, 480, True, False, 120, 0, False),
    Car("Vandal", "Vandal Rally", "#F27A1A", "#FFFFFF", 4.1, 1.84, 0.6, (0.8, 0.46, 0.36, -0.1),
        0.37, 0.24, ("roofbar", "spoiler", "stripe"), 200, 5000, 460, False, True, 0, 15, False),
    Car("Nimbus", "Nimbus Hyper", "#6B2FB3", "#D8D8E0", 4.6, 1.96, 0.56, (0.7, 0.34, 0.2, 0.0),
        0.36, 0.12, ("fins", "scoop"), 250, 6000, 560, True, True, 0, 40, False),
]

BY_NAME = {c.name: c for c in CARS}

# Slider ranges for the three statistics the garage shows.
STAT_RANGES = {"speed": (0, 300), "brake": (0, 7000), "torque": (0, 700)}


def car(name):
    return BY_NAME[name]


def paint_material(c):
    return c.name + "Paint"


def trim_material(c):
    return c.name + "Trim"


def materials():
    """Every material the cars use, to merge into a scene's "materials"."""
    m = {
        "CarGlass": {"color": "#1C2A38", "emission": "#05080C", "specular": 1.0},
        "CarTyre": {"color": "#FFFFFF", "specular": 0.04},
        "CarRim": {"color": "#B8BCC4", "specular": 0.7},
        "CarChrome": {"color": "#DADDE2", "specular": 0.9},
        "CarHeadlight": {"color": "#FFF6D8", "emission": "#FFF0C0"},
        "CarTaillight": {"color": "#C0101A", "emission": "#700008"},
        "CarUnderbody": {"color": "#1E1F22", "specular": 0.1},
        # Lamp lenses: their vertex colours make them white at the front and red at the back.
        "CarLampOff": {"color": "#E0E0DA", "emission": "#303030", "specular": 0.9},
        "CarLampOn": {"color": "#FFFFFF", "emission": "#FFF4D0", "specular": 0.9},
    }
    for c in CARS:
        m[paint_material(c)] = {"color": c.paint, "specular": 0.8}
        m[trim_material(c)] = {"color": c.trim, "specular": 0.5}
    return m


def _part(name, path, material, pos, scale, rot=None):
    transform = {"position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale]}
    if rot is not None:
        transform["rotation"] = list(rot)
    return {"name": name, "transform": transform,
            "components": mesh(path, material)}


def _shaped(name, path, materials, pos=(0, 0, 0), scale=None):
    """A part drawn from a generated mesh file; `materials` go to the mesh's parts in order."""
    transform = {"position": [round(v, 4) for v in pos]}
    if scale is not None:
        transform["scale"] = [round(v, 4) for v in scale]
    return {"name": name, "transform": transform,
            "components": mesh(path, *materials)}


def _group(name, children, pos=(0, 0, 0)):
    return {"name": name, "transform": {"position": list(pos)}, "children": children}


def body_materials(c, paint=None):
    """The body mesh's materials, in the order of carmesh.BODY_PARTS."""
    return [paint or paint_material(c), "CarLampOff", "CarGlass", trim_material(c), "CarUnderbody", "CarChrome"]


def wheel(name, x, z, radius, width, rim_material="CarRim", style=0):
    """One wheel at (x, z) on the ground: a tyre and a rim turned to face outwards."""
    tyre, rims = carmesh.wheel_paths()
    side = 1 if x > 0 else -1
    return _group(name, [
        _shaped("Tyre", tyre, ["CarTyre"], scale=(width, radius, radius)),
        _shaped("Rim", rims[style % len(rims)], [rim_material], scale=(side * width, radius, radius)),
    ], pos=(round(x, 3), round(radius, 3), round(z, 3)))


def wheel_track(c):
    """Where the wheels sit: axle distance from the middle and the x of the wheel centres."""
    return c.length * 0.32, c.width / 2 - 0.1


def model_parts(name):
    """The visible parts of a car, as children of its object."""
    c = car(name)
    paths = carmesh.car_paths(c)
    parts = [_shaped("Body", paths["body"], body_materials(c))]
    axle, track = wheel_track(c)
    width = 0.26 if c.wheel_radius < 0.4 else 0.34
    parts.append(_group("Wheels", [
        wheel("WheelFL", -track, axle, c.wheel_radius, width),
        wheel("WheelFR", track, axle, c.wheel_radius, width),
        wheel("WheelRL", -track, -axle, c.wheel_radius, width),
        wheel("WheelRR", track, -axle, c.wheel_radius, width),
    ]))
    extras = [paint_material(c), trim_material(c), "CarChrome", "CarUnderbody"]
    if "details" in paths:
        parts.append(_shaped("Details", paths["details"], extras))
    # Its own wing, apart from the other details: a tuned spoiler takes its place.
    if "spoiler" in paths:
        parts.append(_shaped("Spoiler", paths["spoiler"], extras))
    # The spot the front camera rides at (FollowCamera "mount").
    parts.append({"name": "FrontView", "transform": {"position": list(carmesh.front_view(c))}})
    return parts


def tuning_parts(c, paint, kit_names, spoiler_names, wheel_names, wheel_sets):
    """The interchangeable parts of car `c`: groups "Kits", "Spoilers" and "Wheels" (sets of four
    wheels FL, FR, RL, RR); entry 0 of each is shown, the others hidden. `wheel_sets` holds
    (rim material or None for the trim colour, radius scale, tyre width) per set."""
    kits, spoilers = carmesh.tuning_paths(c, len(kit_names), len(spoiler_names))
    materials = [paint, trim_material(c), "CarChrome", "CarUnderbody"]

    def choice(group, names, paths):
        return {"name": group, "transform": {"position": [0, 0, 0]},
                "children": [dict(_shaped(n, p, materials), active=(k == 0)) for k, (n, p) in enumerate(zip(names, paths))]}
    axle, track = wheel_track(c)
    sets = []
    for k, (rim, grow, width) in enumerate(wheel_sets):
        r = c.wheel_radius * grow
        rim = rim or trim_material(c)
        wheels = [wheel(n, x, z, r, width, rim, style=k) for n, x, z in
                  (("FL", -track, axle), ("FR", track, axle), ("RL", -track, -axle), ("RR", track, -axle))]
        sets.append(dict(_group(wheel_names[k], wheels), active=(k == 0)))
    return [choice("Kits", kit_names, kits), choice("Spoilers", spoiler_names, spoilers), _group("Wheels", sets)]


def controller(name, **overrides):
    """The car's own statistics on its mobile car controller."""
    c = car(name)
    comp = {"type": "MobileCarController", "maxSpeed": c.max_speed, "brakeTorque": c.brake_torque,
            "engineTorque": c.engine_torque, "useNOS": c.nos, "useTurbo": c.turbo}
    comp.update(overrides)
    return comp


def car_status(name):
    """The garage's car status: lock rule and prices."""
    c = car(name)
    return {"type": "CarsStatus", "isLocked": not c.unlocked,
            "KeyName": UNLOCKED_MARKER if c.unlocked else c.name + "isLocked",
            "CoinCost": c.coin_cost, "DiamondCost": c.diamond_cost}


def garage_car(name, position=(0, 0, 0), rotation=(0, 0, 0), active=True):
    """A display car for the garage: it stands still on its podium and drives nowhere."""
    return {
        "name": name,
        "active": active,
        "transform": {"position": list(position), "rotation": list(rotation)},
        "components": [
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
            controller(name, inputEnabled=False),
            car_status(name),
        ],
        "children": model_parts(name),
    }


def driveable_car(name, extra_components=(), extra_children=(), tag="Player"):
    """A driveable car for a map's templates, tagged "Player", named as the garage names it."""
    return {
        "name": name,
        "tag": tag,
        "components": [{"type": "Rigidbody", "mass": 1200}, controller(name)] + list(extra_components),
        "children": model_parts(name) + list(extra_children),
    }


if __name__ == "__main__":
    import json
    print(json.dumps({c.name: driveable_car(c.name) for c in CARS}, indent=1)[:2000])
