#!/usr/bin/env python3
"""The six cars of Revline, built from primitives, shared by every scene generator.

Each car is a body, a cabin with glass, four wheels with rims, head and tail lights and a few
details that set it apart (spoiler, roof bar, bull bar...). The same function builds the look for
the garage display and for the driveable car of a map, so a car looks the same everywhere.

Use from another generator in this folder:

    import cars
    scene["materials"].update(cars.materials())
    garage_children = [cars.garage_car(c.name, active=(i == 0)) for i, c in enumerate(cars.CARS)]
    templates = {c.name: cars.driveable_car(c.name) for c in cars.CARS}

The car object sits at road level (y = 0), faces +Z and carries its parts as children, so the
object's origin is where the vehicle controller expects it. Lock state and prices live here too:
the garage shows them, and a map needs only the names.
"""
from dataclasses import dataclass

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
    Car("Kestrel", "Kestrel GT", "#C8202A", "#1A1A1A", 4.2, 1.82, 0.55, (0.78, 0.42, 0.42, -0.06),
        0.34, 0.18, ("spoiler", "stripe"), 180, 4800, 420, False, False, 0, 0, True),
    Car("Marlin", "Marlin Hatch", "#2A6FD6", "#E8E8E8", 3.9, 1.76, 0.62, (0.84, 0.5, 0.55, -0.1),
        0.32, 0.17, ("roofbar",), 165, 4400, 380, False, False, 0, 0, True),
    Car("Bison", "Bison Pickup", "#3F7A3A", "#2B2B2B", 4.8, 1.98, 0.72, (0.86, 0.58, 0.3, 0.18),
        0.42, 0.32, ("bullbar", "bed"), 160, 5600, 520, False, True, 30, 0, False),
    Car("Comet", "Comet RS", "#F2B705", "#141414", 4.4, 1.9, 0.5, (0.74, 0.38, 0.36, -0.1),
        0.35, 0.15, ("spoiler", "scoop", "stripe"), 215, 5200, 480, True, False, 120, 0, False),
    Car("Vandal", "Vandal Rally", "#F27A1A", "#FFFFFF", 4.1, 1.84, 0.6, (0.8, 0.46, 0.46, -0.08),
        0.37, 0.24, ("roofbar", "spoiler", "stripe"), 200, 5000, 460, False, True, 0, 15, False),
    Car("Nimbus", "Nimbus Hyper", "#6B2FB3", "#D8D8E0", 4.6, 1.96, 0.46, (0.7, 0.34, 0.34, -0.14),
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
        "CarGlass": {"color": "#1C2A38", "emission": "#05080C"},
        "CarTyre": {"color": "#151515"},
        "CarRim": {"color": "#B8BCC4"},
        "CarChrome": {"color": "#DADDE2"},
        "CarHeadlight": {"color": "#FFF6D8", "emission": "#FFF0C0"},
        "CarTaillight": {"color": "#C0101A", "emission": "#700008"},
        "CarUnderbody": {"color": "#202020"},
    }
    for c in CARS:
        m[paint_material(c)] = {"color": c.paint}
        m[trim_material(c)] = {"color": c.trim}
    return m


def _part(name, mesh, material, pos, scale, rot=None):
    transform = {"position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale]}
    if rot is not None:
        transform["rotation"] = list(rot)
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "materials": [{"material": material}]}]}


def _group(name, children, pos=(0, 0, 0)):
    return {"name": name, "transform": {"position": list(pos)}, "children": children}


def _wheel(name, x, z, radius, width):
    # The cylinder's axis is Y and it is two units tall: turn it onto X, scale Y to half the width.
    tyre = _part("Tyre", "cylinder", "CarTyre", (0, 0, 0), (radius * 2, width / 2, radius * 2), rot=(0, 0, 90))
    rim_side = 1 if x > 0 else -1
    rim = _part("Rim", "cylinder", "CarRim", (rim_side * 0.02, 0, 0), (radius * 1.3, width / 2 + 0.005, radius * 1.3),
                rot=(0, 0, 90))
    return _group(name, [tyre, rim], pos=(round(x, 3), round(radius, 3), round(z, 3)))


def model_parts(name):
    """The visible parts of a car, as children of its object."""
    c = car(name)
    L, W, H = c.length, c.width, c.body_height
    paint, trim = paint_material(c), trim_material(c)
    base = c.ride
    body_y = base + H / 2
    top = base + H
    cw, ch, cl, cz = c.cabin
    cabin_len = L * cl
    cabin_z = L * cz
    parts = [
        _part("Body", "box", paint, (0, body_y, 0), (W, H, L)),
        _part("Underbody", "box", "CarUnderbody", (0, base + 0.04, 0), (W * 0.94, 0.08, L * 0.92)),
        _part("Cabin", "box", paint, (0, top + ch / 2, cabin_z), (W * cw, ch, cabin_len)),
        _part("Windscreen", "box", "CarGlass", (0, top + ch * 0.48, cabin_z + cabin_len / 2 + 0.01),
              (W * cw * 0.92, ch * 0.8, 0.04)),
        _part("RearWindow", "box", "CarGlass", (0, top + ch * 0.5, cabin_z - cabin_len / 2 - 0.01),
              (W * cw * 0.88, ch * 0.7, 0.04)),
        _part("SideWindows", "box", "CarGlass", (0, top + ch * 0.52, cabin_z), (W * cw + 0.02, ch * 0.6, cabin_len * 0.8)),
        _part("FrontBumper", "box", trim, (0, base + 0.12, L / 2 + 0.04), (W * 0.98, 0.2, 0.12)),
        _part("RearBumper", "box", trim, (0, base + 0.12, -L / 2 - 0.04), (W * 0.98, 0.2, 0.12)),
    ]
    lights = []
    for side, label in ((-1, "Left"), (1, "Right")):
        lx = side * W * 0.34
        lights.append(_part("Headlight" + label, "box", "CarHeadlight", (lx, top - 0.12, L / 2 + 0.005),
                            (W * 0.2, 0.1, 0.03)))
        lights.append(_part("Taillight" + label, "box", "CarTaillight", (lx, top - 0.12, -L / 2 - 0.005),
                            (W * 0.22, 0.09, 0.03)))
    parts.append(_group("Lights", lights))

    axle = L * 0.32
    track = W / 2 - 0.1
    width = 0.26 if c.wheel_radius < 0.4 else 0.34
    parts.append(_group("Wheels", [
        _wheel("WheelFL", -track, axle, c.wheel_radius, width),
        _wheel("WheelFR", track, axle, c.wheel_radius, width),
        _wheel("WheelRL", -track, -axle, c.wheel_radius, width),
        _wheel("WheelRR", track, -axle, c.wheel_radius, width),
    ]))

    extras = []
    if "spoiler" in c.extras:
        extras += [
            _part("SpoilerWing", "box", trim, (0, top + 0.28, -L / 2 + 0.18), (W * 0.9, 0.05, 0.32)),
            _part("SpoilerPostL", "box", trim, (-W * 0.3, top + 0.14, -L / 2 + 0.18), (0.05, 0.26, 0.1)),
            _part("SpoilerPostR", "box", trim, (W * 0.3, top + 0.14, -L / 2 + 0.18), (0.05, 0.26, 0.1)),
        ]
    if "stripe" in c.extras:
        extras.append(_part("Stripe", "box", trim, (0, top + 0.005, L * 0.28), (W * 0.16, 0.01, L * 0.42)))
    if "roofbar" in c.extras:
        roof = top + ch + 0.04
        extras += [
            _part("RoofBarL", "box", "CarChrome", (-W * cw * 0.4, roof, cabin_z), (0.05, 0.05, cabin_len * 0.9)),
            _part("RoofBarR", "box", "CarChrome", (W * cw * 0.4, roof, cabin_z), (0.05, 0.05, cabin_len * 0.9)),
        ]
    if "bullbar" in c.extras:
        extras += [
            _part("BullBar", "box", "CarChrome", (0, base + 0.4, L / 2 + 0.16), (W * 0.8, 0.07, 0.07)),
            _part("BullBarPostL", "box", "CarChrome", (-W * 0.3, base + 0.28, L / 2 + 0.16), (0.07, 0.3, 0.07)),
            _part("BullBarPostR", "box", "CarChrome", (W * 0.3, base + 0.28, L / 2 + 0.16), (0.07, 0.3, 0.07)),
        ]
    if "bed" in c.extras:
        bed_z = -L * 0.27
        extras += [
            _part("BedFloor", "box", trim, (0, top + 0.01, bed_z), (W * 0.86, 0.02, L * 0.4)),
            _part("BedSideL", "box", paint, (-W * 0.46, top + 0.14, bed_z), (0.08, 0.28, L * 0.42)),
            _part("BedSideR", "box", paint, (W * 0.46, top + 0.14, bed_z), (0.08, 0.28, L * 0.42)),
            _part("Tailgate", "box", paint, (0, top + 0.14, -L / 2 + 0.04), (W * 0.92, 0.28, 0.08)),
        ]
    if "scoop" in c.extras:
        extras.append(_part("Scoop", "box", trim, (0, top + 0.06, L * 0.3), (W * 0.3, 0.12, L * 0.16)))
    if "fins" in c.extras:
        extras += [
            _part("FinL", "box", trim, (-W * 0.36, top + 0.16, -L * 0.38), (0.05, 0.32, L * 0.16)),
            _part("FinR", "box", trim, (W * 0.36, top + 0.16, -L * 0.38), (0.05, 0.32, L * 0.16)),
        ]
    if extras:
        parts.append(_group("Details", extras))
    return parts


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
