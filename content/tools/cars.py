"""The cars of Revline, built from primitives, shared by every scene generator.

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
from typing import NamedTuple

from . import carmesh
from .scenedata import mesh

# The marker that keeps a car open whatever the store holds.
UNLOCKED_MARKER = "SuparuBRZUnLocked"


# Detail parts carmesh.py knows how to build.
EXTRAS = ("spoiler", "roofbar", "bullbar", "stripe", "scoop", "fins", "bed")


class Cabin(NamedTuple):
    """The glasshouse, in shares of the body (its roof height is carmesh.STYLES' "roof")."""
    width: float  # base width over the body's
    length: float  # the roof's length over the car's
    offset: float  # the roof's middle ahead of the car's middle, over the car's length


@dataclass(frozen=True, kw_only=True)
class Car:
    name: str
    title: str  # what the garage shows
    paint: str  # body colour
    trim: str  # second colour: stripes, bumpers, spoiler
    length: float  # body
    width: float
    body_height: float
    cabin: Cabin
    wheel_radius: float
    ride: float  # body bottom above the road
    extras: tuple = ()  # detail parts, from EXTRAS
    max_speed: float  # the controller's own values; the garage sliders show them
    brake_torque: float
    engine_torque: float
    nos: bool = False
    turbo: bool = False
    unlocked: bool = False  # open from the start
    coin_cost: int = 0  # > 0: bought with coins
    diamond_cost: int = 0  # > 0: bought with diamonds
    prize: bool = False  # never sold: winning a championship opens it

    def __post_init__(self):
        unknown = [e for e in self.extras if e not in EXTRAS]
        if unknown:
            raise ValueError("car %s: unknown extras %s (known: %s)" % (self.name, unknown, ", ".join(EXTRAS)))
        priced = self.coin_cost > 0 or self.diamond_cost > 0
        if [self.unlocked, priced, self.prize].count(True) != 1:
            raise ValueError("car %s: a car is either unlocked, priced or a prize" % self.name)


CARS = [
    Car(name="Kestrel", title="Kestrel GT", paint="#C8202A", trim="#1A1A1A", length=4.2, width=1.82,
        body_height=0.62, cabin=Cabin(width=0.78, length=0.22, offset=-0.1), wheel_radius=0.34,
        ride=0.18, extras=("spoiler", "stripe"), max_speed=180, brake_torque=4800, engine_torque=420,
        unlocked=True),
    Car(name="Marlin", title="Marlin Hatch", paint="#2A6FD6", trim="#E8E8E8", length=3.9, width=1.76,
        body_height=0.63, cabin=Cabin(width=0.8, length=0.42, offset=-0.16), wheel_radius=0.32,
        ride=0.17, extras=("roofbar",), max_speed=165, brake_torque=4400, engine_torque=380, unlocked=True),
    Car(name="Bison", title="Bison Pickup", paint="#3F7A3A", trim="#2B2B2B", length=4.8, width=1.98,
        body_height=0.72, cabin=Cabin(width=0.84, length=0.2, offset=0.12), wheel_radius=0.42,
        ride=0.32, extras=("bullbar", "bed"), max_speed=160, brake_torque=5600, engine_torque=520, turbo=True,
        coin_cost=30),
    Car(name="Comet", title="Comet RS", paint="#F2B705", trim="#141414", length=4.4, width=1.9,
        body_height=0.6, cabin=Cabin(width=0.74, length=0.16, offset=-0.08), wheel_radius=0.35,
        ride=0.15, extras=("spoiler", "scoop", "stripe"), max_speed=215, brake_torque=5200, engine_torque=480,
        nos=True, coin_cost=120),
    Car(name="Vandal", title="Vandal Rally", paint="#F27A1A", trim="#FFFFFF", length=4.1, width=1.84,
        body_height=0.6, cabin=Cabin(width=0.8, length=0.36, offset=-0.1), wheel_radius=0.37,
        ride=0.24, extras=("roofbar", "spoiler", "stripe"), max_speed=200, brake_torque=5000, engine_torque=460,
        turbo=True, diamond_cost=15),
    Car(name="Nimbus", title="Nimbus Hyper", paint="#6B2FB3", trim="#D8D8E0", length=4.6, width=1.96,
        body_height=0.56, cabin=Cabin(width=0.7, length=0.2, offset=0.0), wheel_radius=0.36,
        ride=0.12, extras=("fins", "scoop"), max_speed=250, brake_torque=6000, engine_torque=560, nos=True,
        turbo=True, diamond_cost=40),
    # The championship's prize, in the trophy's gold.
    Car(name="Halcyon", title="Halcyon Trophy GT", paint="#D9A520", trim="#15161A", length=4.5, width=1.94,
        body_height=0.58, cabin=Cabin(width=0.72, length=0.18, offset=-0.05), wheel_radius=0.36,
        ride=0.13, extras=("spoiler", "stripe", "scoop"), max_speed=235, brake_torque=5800, engine_torque=540,
        nos=True, turbo=True, prize=True),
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


def lock_key(c):
    """The store key that opens car `c` once it holds 0; empty for a car open from the start."""
    return "" if c.unlocked else c.name + "isLocked"


def car_status(name):
    """The garage's car status: lock rule and prices."""
    c = car(name)
    status = {"type": "CarsStatus", "isLocked": not c.unlocked,
              "KeyName": lock_key(c) or UNLOCKED_MARKER,
              "CoinCost": c.coin_cost, "DiamondCost": c.diamond_cost}
    if c.prize:
        status["prize"] = True
    return status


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
