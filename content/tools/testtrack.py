"""Writes TestTrack, content/scenes/TestTrack.json: a short technical circuit round a paddock,
where a car tuned in the customisation garage is tried out.

The paddock in the middle keeps one of everything the maps have (coins, a diamond, the bonus
adders, the unlock badge, a ramp and a block to drive into) where the scenario tests expect them.
Round it runs a 1.1 km lap, anticlockwise from the pit straight: a chicane up the east side, a
hairpin dipping in from the north, an S-bend down the west. Tyre walls line its inside and red
and white blocks its outside, every corner has kerbs and a gravel run-off, and the paddock meets
the lap at one opening on the pit straight only, so leaving the track never shortens it. Outside,
the pad's concrete walls, a grandstand along the pit straight, a control tower, floodlights and
trees beyond the walls.

The car spawned is the one chosen in the customisation garage ("CarSelected"), standing in the
paddock facing +X.

Run from the project root: python3 -m content.tools testtrack
"""
import math
import random

from . import bounds
from . import circuit
from . import citydetail
from . import maps
from . import scenedata
from . import trackside
from . import tracksurface
from .scenedata import BARRIER, mesh

SCENE = "TestTrack"
SPAWN = (0, 0.3, 0)
WALL_HALF = 150  # the pad's walls
WIDTH = 12
CORNER_RADIUS = 12
# The lap's corners in driving order, the first on the pit straight.
CORNERS = [(-40, -126), (126, -126), (126, 30), (108, 48), (126, 66), (126, 126), (60, 126), (60, 96), (36, 96),
           (36, 126), (-126, 126), (-126, 40), (-108, 10), (-108, -30), (-126, -60), (-126, -126)]
PIT_OPENING = ((0, -126), 20.0)  # where the paddock meets the lap, and how far either way it is open
RUNOFF = 6.0
RUNOFF_REACH = 24.0
PADDOCK = (-75, -112, 95, 78)  # x0, z0, x1, z1 of its concrete


def obj(*args, **kwargs):
    return scenedata.obj(*args, digits=3, **kwargs)


def materials():
    m = {
        "TrackPad": {"color": "#C4C8CE", "textures": {"_MainTex": "gen:concrete"}, "tile": [8, 8]},
        "Infield": {"color": "#8DBA5C", "textures": {"_MainTex": "gen:grass"}, "tile": [6, 6]},
        "StandSeat": {"color": "#2C5AA0"},
        "StandFrame": {"color": "#8C949C", "textures": {"_MainTex": "gen:metal"}},
        "PitWall": {"color": "#E8E8E4"},
        "PitDoor": {"color": "#3A4048", "textures": {"_MainTex": "gen:corrugated"}, "tile": [3, 3]},
        "TowerGlass": {"color": "#5F84A0", "emission": "#0C1620", "specular": 0.8},
        "Floodlight": {"color": "#FFF6D0", "emission": "#FFE8A0"},
    }
    m.update(tracksurface.materials())
    return m


# ---- the lap -------------------------------------------------------------------------------------

def lap_object():
    """The object "Circuit": the lap as the minimap and the game's drivers read it."""
    return circuit.circuit(CORNERS, WIDTH, radius=CORNER_RADIUS)


def look():
    (px, pz), reach = PIT_OPENING

    def barrier(side, i, frame):
        x, z = frame.centre[i % frame.n]
        if side < 0 and math.hypot(x - px, z - pz) < reach:
            return None  # the pit lane's way into the paddock
        # The lap turns left: tyres line the inside, blocks the outside.
        return "tyres" if side < 0 else "blocks"
    return trackside.Look(barrier=barrier, gap=tracksurface.corner_runoff(RUNOFF, RUNOFF_REACH, turn=30.0))


# ---- the place -----------------------------------------------------------------------------------

def ground():
    """Grass over the whole pad (its collider), the paddock's concrete, and land beyond the walls."""
    x0, z0, x1, z1 = PADDOCK
    g = obj("Ground", citydetail.flat(mesh("plane", "Infield")) +
            [{"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]}], scale=(60, 1, 60))
    paddock = obj("Paddock", citydetail.flat(mesh("plane", "TrackPad")), pos=((x0 + x1) / 2, 0.005, (z0 + z1) / 2),
                  scale=((x1 - x0) / 10, 1, (z1 - z0) / 10))
    # The pit lane from the paddock's edge to the track.
    (px, pz), reach = PIT_OPENING
    lane = obj("PitLane", citydetail.flat(mesh("plane", "TrackPad")), pos=(px, 0.006, (pz + WIDTH / 2 + z0) / 2),
               scale=(reach * 2 / 10, 1, (z0 - pz - WIDTH / 2 + 1) / 10))
    return [g, paddock, lane] + bounds.beyond(300, 300, 900, -0.02, "Grass")


def walls():
    """The pad's concrete walls (the test scenarios drive into the east one), and the block."""
    out = []
    for name, (cx, cz), length, along_x in bounds.sides(WALL_HALF, WALL_HALF):
        size = (length + 1, 3, 1) if along_x else (1, 3, length + 1)
        out.append(maps.box("Wall" + name, (cx, 1.5, cz), size, "BoundsWall", made_of=BARRIER))
        cap = (length + 1.4, 0.2, 1.4) if along_x else (1.4, 0.2, length + 1.4)
        out.append(obj("Cap" + name, mesh("box", "BoundsCap"), pos=(cx, 3.1, cz), scale=cap))
    out.append(maps.box("CrashBlock", (0, 1.5, 60), (10, 3, 2), "Concrete", made_of=BARRIER))
    return obj("Walls", children=out)


def grandstand():
    """Five stepped rows of seats behind the outside of the pit straight, facing the track."""
    parts = []
    for k in range(5):
        h = 0.9 * (k + 1)
        parts.append(maps.box("Step%d" % k, (0, h / 2, -k * 1.6), (90, h, 1.6), "StandFrame", solid=False))
        parts.append(maps.box("Seats%d" % k, (0, h + 0.15, -k * 1.6 - 0.3), (90, 0.3, 0.8), "StandSeat", solid=False))
    parts.append(maps.box("Roof", (0, 8.5, -3.5), (92, 0.4, 9), "StandFrame", solid=False))
    for k in range(6):
        parts.append(maps.box("Post%d" % k, (-45 + k * 18, 4.2, -7.2), (0.4, 8.4, 0.4), "StandFrame", solid=False))
    return obj("Grandstand", children=parts, pos=(40, 0, -137))


def pit_building():
    """Garages along the paddock's south edge, either side of the pit lane."""
    x0, z0, _, _ = PADDOCK
    parts = []
    for k, x in enumerate((-66, -54, -42, -30, 30, 42, 54, 66)):
        parts.append(maps.box("Garage%d" % k, (x, 3, z0 + 5), (11.6, 6, 10), "PitWall", made_of=BARRIER))
        parts.append(maps.box("Door%d" % k, (x, 2.2, z0 + 10.05), (9, 4.4, 0.1), "PitDoor", solid=False))
    return obj("Pits", children=parts)


def tower():
    return obj("ControlTower", children=[
        maps.box("Base", (0, 5, 0), (6, 10, 6), "PitWall", solid=False),
        maps.box("Cab", (0, 12, 0), (9, 4, 9), "TowerGlass", solid=False),
        maps.box("Roof", (0, 14.3, 0), (10, 0.6, 10), "StandFrame", solid=False)], pos=(-95, 0, -139))


def floodlights():
    out = []
    for k, (x, z) in enumerate(((-140, -140), (140, -140), (140, 140), (-140, 140), (140, 0), (-140, 0))):
        out.append(obj("Mast%d" % k, children=[
            maps.box("Pole", (0, 10, 0), (0.5, 20, 0.5), "StandFrame", solid=False),
            maps.box("Head", (0, 20.5, 0), (3, 1.4, 0.8), "Floodlight", solid=False)], pos=(x, 0, z)))
    return obj("Floodlights", children=out)


def trees():
    """A belt of trees beyond the walls."""
    rng = random.Random(41)
    out = []
    for k in range(60):
        a = k / 60 * 2 * math.pi
        d = rng.uniform(175, 240)
        x, z = math.cos(a) * d, math.sin(a) * d
        if max(abs(x), abs(z)) < WALL_HALF + 15:
            x, z = x * 1.4, z * 1.4  # off the pad's corners
        s = rng.uniform(0.8, 1.5)
        out.append(obj("Tree%d" % k, children=[
            obj("Trunk", mesh("cylinder", "Bark"), pos=(0, 2 * s, 0), scale=(0.6 * s, 2 * s, 0.6 * s)),
            obj("Crown", mesh("sphere", "Leaves"), pos=(0, 5.5 * s, 0), scale=(4 * s, 4.5 * s, 4 * s))],
            pos=(round(x, 2), 0, round(z, 2))))
    return obj("Trees", children=out)


# ---- the scene -----------------------------------------------------------------------------------

def build():
    track = lap_object()
    lap = track["components"][0]["points"]
    dressing = look()
    objects = ground() + [walls(), grandstand(), pit_building(), tower(), floodlights(), trees()]
    objects.append(tracksurface.surfaces(SCENE, lap, runoff=dressing.gap))
    objects.append(trackside.dress(SCENE, lap, dressing))
    objects.append(maps.box("Ramp", (0, 0.9, -60), (8, 0.3, 12), "Ramp", rot=(-15, 0, 0)))
    objects.append(obj("Coins", children=maps.numbered("Coin", maps.coin, [(20 + 12 * k, 0, 0) for k in range(6)])))
    objects.append(obj("Diamonds", children=maps.numbered("Diamond", maps.diamond, [(0, 0, -100)])))
    objects.append(maps.bonus("BonusCoins", (-40, 0, 0), "Coins", 5))
    objects.append(maps.bonus("BonusCrate", (-40, 0, 40), "ShowroomCoins", 25, trigger=False, collision=True,
                              solid=True))
    objects.append(maps.bonus("BonusKey", (-60, 0, -40), "ShowroomCoins", 2.5, trigger=False, keyboard=True,
                              key="k"))
    objects.append(maps.unlock("RoadsterBadge", (-40, 0, -40)))
    # The safety net: the lap and the paddock's lanes.
    x0, z0, x1, z1 = PADDOCK
    roads = [bounds.circuit_road(lap), bounds.line((x0 + 5, 0), (x1 - 5, 0)), bounds.line((0, z0), (0, z1 - 5))]
    edge = WALL_HALF + 1
    objects.append(bounds.safety_net((-edge, -edge), (edge, edge), roads))
    objects += maps.driving_kit("#90B8E0", SPAWN, spawner="CarSpawn", minimap_size=60)
    objects.append(track)
    return maps.scene(objects, maps.car_templates(), materials())


def main():
    scenedata.write_scene(SCENE, build())


if __name__ == "__main__":
    main()
