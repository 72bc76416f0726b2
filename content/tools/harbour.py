"""Writes the Harbour: a street circuit round a container port, content/scenes/Harbour.json.

The lap runs anticlockwise: east along the waterfront from the grid, north up the east quay past
the cranes and the moored ship with a kink in through the yard, west along the warehouses with a
dip between two of them, and back south down the long west road. Steel guard rail keeps the cars
off the quay edge on the outside, red and white blocks line the yard on the inside, and every
corner has a gravel run-off on its outside. The container stacks, cranes, sheds and ship stand
clear of the lap behind its barriers. The rest of the driving kit comes from maps.py like every
map's.

Run from the project root: python3 -m content.tools harbour
"""
import math
import random

from . import bounds
from . import citydetail
from . import circuit
from . import course
from . import maps
from . import race
from . import scenedata
from . import trackside
from . import tracksurface
from .scenedata import BARRIER, mesh

SCENE = "Harbour"
WIDTH = 14
CORNER_RADIUS = 11
# The lap's corners in driving order; the first stands on the waterfront straight, at the line.
CORNERS = [(-80, -112), (150, -112), (150, -30), (100, -10), (100, 50), (150, 80), (150, 160), (20, 160),
           (-20, 110), (-80, 110), (-120, 160), (-190, 160), (-190, -112)]
SPAWN = (-100, 0.3, -112)  # on the grid behind the line, facing east
# The land: the sea lies south of QUAY_SOUTH and east of QUAY_EAST.
QUAY_SOUTH, QUAY_EAST = -135.0, 190.0
LAND_WEST, LAND_NORTH = -600.0, 600.0
WATER_LEVEL = -1.4
RUNOFF = 7.0      # metres of gravel outside a corner
RUNOFF_REACH = 30.0  # metres either side of the apex the run-off tapers over


def obj(*args, **kwargs):
    return scenedata.obj(*args, digits=3, **kwargs)


def block(name, pos, size, material, solid=False, rot=None):
    comps = mesh("box", material)
    if solid:
        comps.append(scenedata.surface({"type": "BoxCollider"}, BARRIER))
    return obj(name, comps, pos=pos, rot=rot, scale=size)


def materials():
    m = {
        "Sea": {"color": "#2A6A8C", "textures": {"_MainTex": "gen:water"}, "tile": [12, 12], "specular": 0.9},
        "QuayDeck": {"color": "#B4B2AA", "textures": {"_MainTex": "gen:concrete"}, "tile": [8, 8]},
        "QuayFace": {"color": "#6E6A62", "textures": {"_MainTex": "gen:concrete"}},
        "QuayEdge": {"color": "#E8C020"},
        "Bollard": {"color": "#22262A", "specular": 0.4},
        "CraneYellow": {"color": "#E8B018", "specular": 0.4},
        "CraneCab": {"color": "#E6E6E0", "emission": "#101010"},
        "Hull": {"color": "#26384E", "specular": 0.3},
        "HullRed": {"color": "#8C2020"},
        "Deck": {"color": "#EDEDE6"},
        "ShedWall": {"color": "#A9B4BC", "textures": {"_MainTex": "gen:corrugated"}, "tile": [4, 4], "specular": 0.4},
        "ShedRoof": {"color": "#5D6670", "textures": {"_MainTex": "gen:corrugated"}, "tile": [4, 4]},
        "LightWhite": {"color": "#F2F2EE"},
        "LightRed": {"color": "#C42424"},
        "Beacon": {"color": "#FFF4C0", "emission": "#FFE070"},
        "MastGrey": {"color": "#7A8088", "textures": {"_MainTex": "gen:metal"}},
        "TownRoof": {"color": "#9A5A44", "textures": {"_MainTex": "gen:roof"}, "tile": [4, 4]},
    }
    for name, colour in CONTAINER_COLOURS.items():
        m[name] = {"color": colour, "textures": {"_MainTex": "gen:corrugated"}, "tile": [2.4, 2.6], "specular": 0.3}
    m.update(tracksurface.materials())
    return m


CONTAINER_COLOURS = {"BoxRed": "#B4302A", "BoxBlue": "#2A5CA8", "BoxGreen": "#2E8A4E", "BoxOrange": "#E07A1E",
                     "BoxGrey": "#8C949A", "BoxTeal": "#1E8C90"}


# ---- the circuit ---------------------------------------------------------------------------------

def track():
    return circuit.circuit(CORNERS, WIDTH, radius=CORNER_RADIUS)


def look():
    gap = tracksurface.corner_runoff(RUNOFF, RUNOFF_REACH)
    # The lap turns left: its right-hand side faces the quays and the sheds.
    return trackside.Look(barrier=lambda side, i, frame: "rail" if side > 0 else "blocks", gap=gap)


def clear_of_track(stations, x, z, margin):
    """True when (x, z) is at least `margin` metres beyond the track's edge (and its run-offs)."""
    for p in stations:
        if math.hypot(p["position"][0] - x, p["position"][2] - z) < p["width"] / 2 + RUNOFF + margin:
            return False
    return True


# ---- the port ------------------------------------------------------------------------------------

def ground():
    """The quays and the land behind them (one collider), and the sea round them."""
    w, d = QUAY_EAST - LAND_WEST, LAND_NORTH - QUAY_SOUTH
    land = obj("Land", citydetail.flat(mesh("plane", "QuayDeck")) +
               [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}],
               pos=((QUAY_EAST + LAND_WEST) / 2, 0, (LAND_NORTH + QUAY_SOUTH) / 2), scale=(w / 10, 1, d / 10))
    sea = obj("Sea", citydetail.flat(mesh("plane", "Sea")), pos=(0, WATER_LEVEL, 0), scale=(300, 1, 300))
    faces = [block("FaceSouth", ((QUAY_EAST + LAND_WEST) / 2, -1.5, QUAY_SOUTH + 0.5), (w, 3, 1), "QuayFace"),
             block("FaceEast", (QUAY_EAST - 0.5, -1.5, (LAND_NORTH + QUAY_SOUTH) / 2), (1, 3, d), "QuayFace"),
             block("EdgeSouth", ((QUAY_EAST + LAND_WEST) / 2, 0.02, QUAY_SOUTH + 0.6), (w, 0.04, 0.5), "QuayEdge"),
             block("EdgeEast", (QUAY_EAST - 0.6, 0.02, (LAND_NORTH + QUAY_SOUTH) / 2), (0.5, 0.04, d), "QuayEdge")]
    bollards = []
    for k, x in enumerate(range(-220, int(QUAY_EAST), 14)):
        bollards.append(obj("BollardS%d" % k, mesh("cylinder", "Bollard"), pos=(x, 0.35, QUAY_SOUTH + 1.6),
                            scale=(0.5, 0.35, 0.5)))
    for k, z in enumerate(range(-120, 240, 14)):
        bollards.append(obj("BollardE%d" % k, mesh("cylinder", "Bollard"), pos=(QUAY_EAST - 1.6, 0.35, z),
                            scale=(0.5, 0.35, 0.5)))
    return [land, sea, obj("Quay", children=faces + bollards)]


YARD_ROWS = range(-80, 100, 24)  # the stacks' middles north to south; lanes between the rows
YARD_BLOCK = 4  # stacks side by side between two lanes


def container_yard(stations):
    """Rows of stacks inside the lap, each a box as tall as its containers (its bands show each
    one), kept clear of the track. A stack stops a car that somehow gets into the yard."""
    rng = random.Random(23)
    colours = sorted(CONTAINER_COLOURS)
    stacks = []
    for row, z in enumerate(YARD_ROWS):
        for col in range(64):
            x = -170 + col * 2.6 + (col // YARD_BLOCK) * 6
            if not clear_of_track(stations, x, z, 8):
                continue
            h = 2.6 * rng.choice((1, 2, 2, 3, 4))
            comps = mesh("box", rng.choice(colours)) + [scenedata.surface({"type": "BoxCollider"}, BARRIER)]
            stacks.append(obj("Stack%d_%d" % (row, col), comps, pos=(x, h / 2, z), scale=(2.44, h, 12.2)))
    return obj("Containers", children=stacks)


def crane(name, x, z):
    """A quay crane astride the rails by the water, its boom out over the ship."""
    legs = [block("Leg%d" % k, (dx, 14, dz), (1.2, 28, 1.2), "CraneYellow") for k, (dx, dz) in
            enumerate(((-7, -8), (7, -8), (-7, 8), (7, 8)))]
    beams = [block("SillN", (0, 2.5, 8), (15, 1, 1), "CraneYellow"), block("SillS", (0, 2.5, -8), (15, 1, 1), "CraneYellow"),
             block("Portal", (0, 28.5, 0), (16, 2, 18), "CraneYellow"),
             block("Boom", (20, 30, 0), (62, 1.6, 3), "CraneYellow"),
             block("Backstay", (-14, 30, 0), (14, 1.6, 3), "CraneYellow"),
             block("Cab", (22, 27.5, 0), (3, 2.4, 3), "CraneCab"),
             block("Apex", (0, 38, 0), (1.4, 16, 1.4), "CraneYellow")]
    return obj(name, children=legs + beams, pos=(x, 0, z))


def ship():
    hull = [block("Hull", (0, 2.5, 0), (24, 9, 150), "Hull"), block("Boot", (0, -1.2, 0), (24.2, 1.6, 150.2), "HullRed"),
            block("Bridge", (0, 12, -60), (20, 10, 12), "Deck"), block("Funnel", (0, 19, -64), (5, 6, 5), "LightRed")]
    rng = random.Random(31)
    cargo = []
    colours = sorted(CONTAINER_COLOURS)
    for k, z in enumerate(range(-45, 70, 13)):
        for j, x in enumerate((-8, -3, 2, 7)):
            cargo.append(block("Cargo%d_%d" % (k, j), (x, 8.3 + rng.choice((0, 0, 2.6)), z), (4.6, 2.6, 12.2),
                               rng.choice(colours)))
    return obj("Ship", children=hull + cargo, pos=(QUAY_EAST + 16, WATER_LEVEL, 40))


def sheds():
    """Warehouses along the north road, and two either side of its dip."""
    out = []
    for k, (x, z, w, d) in enumerate(((-150, 200, 60, 28), (-60, 195, 70, 32), (70, 205, 110, 30),
                                      (-50, 150, 44, 20), (-150, 200, 0, 0))):
        if not w:
            continue
        h = 12
        out.append(obj("Shed%d" % k, children=[
            block("Walls", (0, h / 2, 0), (w, h, d), "ShedWall", solid=True),
            block("Roof", (0, h + 0.4, 0), (w + 1, 0.8, d + 1), "ShedRoof"),
            block("Door", (0, 3.5, -d / 2 - 0.05), (8, 7, 0.1), "QuayFace"),
        ], pos=(x, 0, z)))
    return obj("Sheds", children=out)


def lighthouse():
    """At the end of the breakwater out in the bay, south-east of the grid."""
    parts = [block("Breakwater", (-90, WATER_LEVEL + 1.2, 0), (190, 3.4, 9), "QuayFace")]
    for k in range(6):
        parts.append(obj("Band%d" % k, mesh("cylinder", "LightWhite" if k % 2 == 0 else "LightRed"),
                         pos=(0, 2 + k * 3, 0), scale=(4 - k * 0.3, 1.5, 4 - k * 0.3)))
    parts.append(obj("Lantern", mesh("cylinder", "Beacon"), pos=(0, 20, 0), scale=(2, 1.2, 2)))
    parts.append(obj("Cap", mesh("sphere", "LightRed"), pos=(0, 21.6, 0), scale=(2.4, 1.2, 2.4)))
    return obj("Lighthouse", children=parts, pos=(120, 0, -230))


def boats():
    rng = random.Random(5)
    out = []
    for k in range(6):
        x, z = -200 + k * 55 + rng.uniform(-8, 8), QUAY_SOUTH - 14 - rng.uniform(0, 30)
        yaw = rng.choice((80, 95, 100, 270))
        out.append(obj("Boat%d" % k, children=[
            block("Hull", (0, 0.4, 0), (3.2, 1.6, 9), rng.choice(("Hull", "HullRed", "LightWhite"))),
            block("Cabin", (0, 1.8, -1), (2.2, 1.4, 3), "Deck")], pos=(x, WATER_LEVEL, z), rot=(0, yaw, 0)))
    return obj("Boats", children=out)


def light_masts(stations):
    """Floodlight masts in the lanes of the yard, their heads glowing."""
    out = []
    for k, (x, z) in enumerate((x, z + 12) for z in YARD_ROWS[::2] for x in (-150, -90, -30, 30)):
        if not clear_of_track(stations, x, z, 3):
            continue
        out.append(obj("Mast%d" % k, children=[
            block("Pole", (0, 12, 0), (0.6, 24, 0.6), "MastGrey"),
            block("Head", (0, 24.5, 0), (3.6, 1.2, 1.2), "Beacon")], pos=(x, 0, z)))
    return obj("Masts", children=out)


def town():
    """Roofs on the hill behind the port, so the land does not stop at the sheds."""
    rng = random.Random(17)
    out = []
    for k in range(36):
        x = rng.uniform(-560, 160)
        z = rng.uniform(250, 520) if k % 3 else rng.uniform(-100, 240)
        if k % 3 == 0:
            x = rng.uniform(-560, -260)
        h = rng.choice((8, 10, 14, 18, 24))
        out.append(block("House%d" % k, (x, h / 2, z), (rng.uniform(12, 24), h, rng.uniform(12, 24)),
                         rng.choice(("Brick", "Concrete", "TownRoof")), rot=(0, rng.choice((0, 15, 30, 90)), 0)))
    return obj("Town", children=out)


# ---- collectables --------------------------------------------------------------------------------

def coin_points(stations, every=36.0):
    """Coins on the racing line, one every so many metres from just past the line."""
    frame = trackside.Frame(stations)
    points, next_at = [], 20.0
    for i in range(frame.n):
        if frame.distance[i] < next_at or frame.distance[i] > frame.length - 40:  # none on the grid
            continue
        x, z = frame.centre[i]
        nx, nz = frame.right[i]
        o = stations[i]["line"]
        points.append((round(x + nx * o, 2), 0, round(z + nz * o, 2)))
        next_at += every
    return points


def diamond_points(stations, count=3):
    """Diamonds at the far edge of the gravel of the sharpest corners: off the line, easy to miss."""
    frame = trackside.Frame(stations)
    sharpest = sorted(frame.corners(), key=lambda c: -abs(c[1]))[:count]
    out = []
    for apex, turn in sorted(sharpest):
        side = -1 if turn > 0 else 1
        x, z = frame.edge(apex, side, RUNOFF - 2.0)
        out.append((round(x, 2), 0, round(z, 2)))
    return out


# ---- the scene -----------------------------------------------------------------------------------

COURSE = course.Course(corners=CORNERS, gates=course.gates_after_corners(CORNERS, WIDTH), **course.medals(SCENE))


def build():
    t = track()
    stations = t["components"][0]["points"]
    dressing = look()
    objects = ground()
    objects += [container_yard(stations), crane("CraneNorth", 176, 70), crane("CraneSouth", 176, 10), ship(),
                sheds(), lighthouse(), boats(), light_masts(stations), town()]
    objects.append(tracksurface.surfaces(SCENE, stations, runoff=dressing.gap))
    objects.append(trackside.dress(SCENE, stations, dressing))
    objects.append(obj("Coins", children=maps.numbered("Coin", maps.coin, coin_points(stations))))
    objects.append(obj("Diamonds", children=maps.numbered("Diamond", maps.diamond, diamond_points(stations))))
    objects.append(maps.bonus("BonusCoins", (-190, 0, 20), "Coins", 10))
    objects.append(maps.unlock("RoadsterBadge", (-50, 0, 110)))
    # The safety net: the land behind the quay edges, the circuit its one road.
    objects.append(bounds.safety_net((-215, QUAY_SOUTH + 2), (170, 185), [bounds.circuit_road(stations)]))
    objects += maps.driving_kit("#9EC8EC", SPAWN, sun=(42, -35, 0), minimap_size=80)
    objects += course.objects(COURSE)
    objects += race.objects(t) + [maps.drive_start()]
    return maps.scene(objects, maps.car_templates(), materials(), rivals=True)


def main():
    scenedata.write_scene(SCENE, build())


if __name__ == "__main__":
    main()
