"""The time trial of each driving map, for maps.py: the course, the ghost and the lap HUD.

A course is the object "TimeTrial" (a LapTimer with the medal times and rewards) holding its
gates "Gate0" (start and finish), "Gate1"... in driving order. Each gate is a trigger volume with
a Checkpoint, two posts and a banner that glows while it is the gate to drive through next.
"TimeTrial/Route" is the course's centre line through every corner (a TweenPath): the tests drive
it, and art placed on a map keeps clear of it (see `clear_of`).
"Ghost" holds a see-through copy of every car; the LapTimer shows the one that set the best lap.
"LapHUD" is the lap panel, shown while the driving HUD "CarUI" is.

A map's generator calls, with its own ground height for maps that are not flat:

    objects += course.city()          # or airport(), offroad(terrain_height)

and merges `course.materials()` into its scene's materials.
"""
import copy
import math

from . import cars
from . import mapcatalogue
from . import scenedata
from .hud import panel as _panel, text as _text, ui as _ui
from .scenedata import mesh, ref

GATE_HEIGHT = 5.5
GATE_DEPTH = 3.0          # along the course: the trigger is this deep
RESTART_BEHIND = 10.0     # the restart key puts the car this far before gate 0
CAR_LIFT = 0.3            # a car is placed this far above the ground, as at the spawn point


def obj(*args, **kwargs):
    return scenedata.obj(*args, digits=3, **kwargs)


def materials():
    return {
        "GateLit": {"color": "#FFE040", "emission": "#FFB000"},
        "GateDim": {"color": "#3C4652", "emission": "#06090C"},
        "GatePost": {"color": "#E6E6E6", "emission": "#202020"},
        "GateStart": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:checker"}},
        # The ghost: see-through, so the car and the road show through it.
        "GhostShell": {"color": "#9ADCFF5C", "emission": "#1E5A7A"},
        "GhostDark": {"color": "#14222E5C", "emission": "#06141E"},
    }


# ---- a course from its corners -------------------------------------------------------------------

class Course:
    """Corners of the centre line in driving order (x, z), starting at gate 0; gates as
    (x, z, width) on that line, gate 0 first; the ground height function of the map."""

    def __init__(self, corners, gates, times, rewards, height=None):
        self.corners = corners
        self.gates = gates
        self.times = times        # gold, silver, bronze seconds
        self.rewards = rewards    # gold, silver, bronze coins
        self.height = height or (lambda x, z: 0.0)

    def heading_at(self, x, z):
        """Yaw in degrees (0 = +Z, 90 = +X) of the course where it passes (x, z)."""
        best = None
        pts = self.corners + [self.corners[0]]
        for (ax, az), (bx, bz) in zip(pts, pts[1:]):
            d = _distance_to_segment(x, z, ax, az, bx, bz)
            if best is None or d < best[0]:
                best = (d, math.degrees(math.atan2(bx - ax, bz - az)))
        return best[1]


def _distance_to_segment(x, z, ax, az, bx, bz):
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
    return math.hypot(x - (ax + t * dx), z - (az + t * dz))


def clear_of(course, x, z, margin):
    """True when (x, z) lies at least `margin` metres from the course's centre line."""
    pts = course.corners + [course.corners[0]]
    return all(_distance_to_segment(x, z, ax, az, bx, bz) >= margin for (ax, az), (bx, bz) in zip(pts, pts[1:]))


def gate(course, index, x, z, width):
    heading = course.heading_at(x, z)
    ground = course.height(x, z)
    yaw = math.radians(heading)
    right = (math.cos(yaw), -math.sin(yaw))  # the course's right-hand side, in (x, z)
    post = "GatePost"
    name = "Gate%d" % index
    path = "TimeTrial/" + name
    parts = []
    tops = []
    for label, side in (("PostL", -1), ("PostR", 1)):
        px, pz = x + right[0] * side * width / 2, z + right[1] * side * width / 2
        base = course.height(px, pz) - ground
        tops.append(base + GATE_HEIGHT)
        parts.append(obj(label, mesh("box", post), pos=(side * width / 2, base + GATE_HEIGHT / 2, 0),
                         scale=(0.45, GATE_HEIGHT, 0.45)))
    top = max(tops)
    dim = "GateStart" if index == 0 else "GateDim"  # the start and finish is chequered while not next
    parts.append(obj("Banner", mesh("box", dim), pos=(0, top - 0.5, 0), scale=(width + 0.45, 1.0, 0.2)))
    low = min(course.height(x + right[0] * s * width / 2, z + right[1] * s * width / 2) for s in (-1, 1)) - ground
    trigger = {"type": "BoxCollider", "isTrigger": True, "size": [round(width, 3), round(top - low, 3), GATE_DEPTH],
               "center": [0, round((top + low) / 2, 3), 0]}
    return obj(name, [trigger, {"type": "Checkpoint", "order": index, "banner": ref(path + "/Banner", "MeshRenderer"),
                                "litMaterial": {"material": "GateLit"}, "dimMaterial": {"material": dim}}],
               children=parts, pos=(x, ground, z), rot=(0, round(heading, 3), 0))


def time_trial(course):
    gold, silver, bronze = course.times
    gold_coins, silver_coins, bronze_coins = course.rewards
    x0, z0, _ = course.gates[0]
    heading = course.heading_at(x0, z0)
    yaw = math.radians(heading)
    rx, rz = x0 - math.sin(yaw) * RESTART_BEHIND, z0 - math.cos(yaw) * RESTART_BEHIND
    restart = obj("Restart", pos=(rx, course.height(rx, rz) + CAR_LIFT, rz), rot=(0, round(heading, 3), 0))
    route = obj("Route", [{"type": "TweenPath", "closed": True,
                           "points": [[round(x, 3), round(course.height(x, z), 3), round(z, 3)]
                                      for x, z in course.corners]}])
    gates = [gate(course, i, x, z, w) for i, (x, z, w) in enumerate(course.gates)]
    timer = {"type": "LapTimer", "goldTime": gold, "silverTime": silver, "bronzeTime": bronze,
             "goldReward": gold_coins, "silverReward": silver_coins, "bronzeReward": bronze_coins,
             "ghost": ref("Ghost", "Ghost"), "restartPoint": ref("TimeTrial/Restart"), "restartKey": "backspace"}
    return obj("TimeTrial", [timer], children=gates + [restart, route])


# ---- the ghost -----------------------------------------------------------------------------------

DARK_PARTS = {"CarTyre", "CarGlass", "CarUnderbody"}


def ghost_model(name):
    """A car's look with every surface see-through and nothing else: no collider, no sound."""
    parts = copy.deepcopy(cars.model_parts(name))

    def paint(o):
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer":
                c["materials"] = [{"material": "GhostDark" if m.get("material") in DARK_PARTS else "GhostShell"}
                                  for m in c["materials"]]
                c["castShadows"] = False
        for child in o.get("children", []):
            paint(child)

    for p in parts:
        paint(p)
    return obj("Ghost" + name, children=parts, active=False)


def ghost():
    return obj("Ghost", [{"type": "Ghost", "models": [ref("Ghost/Ghost" + c.name) for c in cars.CARS]}],
               children=[ghost_model(c.name) for c in cars.CARS], active=False)


# ---- the lap HUD ---------------------------------------------------------------------------------

PANEL = "LapHUD/Panel"


# An arrow of dots pointing up; the HUD turns it towards the next gate.
ARROW_DOTS = [(0, y) for y in range(-26, 24, 4)] + [(s * d, 26 - d) for d in (4, 8, 12, 16) for s in (-1, 1)]


def lap_hud():
    # Top centre, between the minimap and the balance; the safety net's notice shows below it.
    # Names the button as bound, on the device the player used last.
    restart = _text("Restart", "Backspace: restart lap", (220, 16), (228, -71), (0, 1), 13, color="#8C98A4",
                    align="MiddleLeft")
    restart["components"].append({"type": "ActionHint", "action": "restart lap", "format": "{}: restart lap"})
    box = _panel("Times", (460, 92), (0, -16), (0.5, 1), children=[
        _text("Caption", "TIME TRIAL", (200, 18), (16, -6), (0, 1), 13, color="#FFD040", bold=True, align="MiddleLeft"),
        _text("Lap", "0:00.00", (200, 44), (16, -22), (0, 1), 38, bold=True, align="MiddleLeft"),
        # The difference to the best lap, for a few seconds after each gate.
        _text("Split", "", (200, 24), (16, -64), (0, 1), 20, bold=True, align="MiddleLeft", active=False),
        _text("Best", "BEST -:--.--", (220, 22), (228, -8), (0, 1), 18, color="#D0D8E0", align="MiddleLeft"),
        _text("Gate", "", (220, 20), (228, -31), (0, 1), 16, align="MiddleLeft"),
        _text("Medal", "", (220, 18), (228, -52), (0, 1), 14, color="#C8D0D8", align="MiddleLeft"),
        restart,
    ])
    dots = [_ui("Dot%d" % i, (8, 8), p, (0.5, 0.5), [{"type": "Image", "color": "#FFD040"}])
            for i, p in enumerate(ARROW_DOTS)]
    # Beside the panel, on its left: the way to the next gate and how far it is.
    arrow = _panel("Arrow", (76, 76), (-278, -16), (0.5, 1), children=dots)
    distance = _text("Distance", "", (100, 22), (-278, -94), (0.5, 1), 17, color="#FFE890", bold=True)
    result = _text("Result", "", (820, 44), (0, -176), (0.5, 1), 24, bold=True, active=False, background="#0A0E14C8")
    panel = obj("Panel", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                children=[box, arrow, distance, result])
    hud = {"type": "LapHud", "timer": ref("TimeTrial", "LapTimer"), "carUI": ref("CarUI"), "panel": ref(PANEL),
           "lapText": ref(PANEL + "/Times/Lap", "Text"), "bestText": ref(PANEL + "/Times/Best", "Text"),
           "gateText": ref(PANEL + "/Times/Gate", "Text"), "medalText": ref(PANEL + "/Times/Medal", "Text"),
           "splitText": ref(PANEL + "/Times/Split", "Text"), "resultText": ref(PANEL + "/Result", "Text"),
           "distanceText": ref(PANEL + "/Distance", "Text"), "arrow": ref(PANEL + "/Arrow"),
           "aheadColor": "#40E860", "behindColor": "#FF5040", "evenColor": "#FFFFFF"}
    return obj("LapHUD", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          {"type": "Canvas", "sortingOrder": 1}, hud], children=[panel])


def medal_badge(scene, width=260):
    """The strip on a map's card in the map selection that shows the medal won there."""
    return obj("Medal", [scenedata.rect((width, 30)),
                         {"type": "Image", "color": "#5A6678D8"},
                         {"type": "Text", "text": "No medal", "fontSize": 17, "color": "#DDE2EA", "bold": True,
                          "alignment": "MiddleCenter"},
                         {"type": "MapMedal", "scene": scene}],
               pos=(0, 185))


def objects(course):
    return [time_trial(course), ghost(), lap_hud()]


# ---- the courses ---------------------------------------------------------------------------------

def medals(scene):
    """A map's medal times and coins, as its record has them."""
    m = mapcatalogue.BY_SCENE[scene]
    return {"times": m.medal_times, "rewards": m.medal_rewards}


def gates_after_corners(corners, width, after=6.0):
    """Gate 0 on the first corner (the start line), then one `after` metres past each later
    corner, where the next leg has begun: each can be seen from the one before down that leg."""
    gates = [(corners[0][0], corners[0][1], width)]
    for k in range(1, len(corners)):
        (cx, cz), (nx, nz) = corners[k], corners[(k + 1) % len(corners)]
        length = math.hypot(nx - cx, nz - cz)
        gates.append((round(cx + (nx - cx) / length * after, 3), round(cz + (nz - cz) / length * after, 3), width))
    return gates


# City: a street circuit, anticlockwise from the south street: east to the end, a loop in and out
# of the east side, north to the far corner, a dip into the north side and down the west street.
CITY_CORNERS = [(-70, -108), (108, -108), (108, -54), (54, -54), (54, 0), (108, 0), (108, 108), (0, 108), (0, 54),
                (-54, 54), (-54, 108), (-108, 108), (-108, -108)]
CITY = Course(corners=CITY_CORNERS, gates=gates_after_corners(CITY_CORNERS, 14), **medals("City"))

# Airport: a clockwise lap from the runway's south side: east down the runway, a hairpin onto the
# perimeter taxiway south of it, a dogleg in towards the runway and out again, west along the
# fence and a hairpin back onto the runway.
AIRPORT_CORNERS = [(-180, -14), (300, -14), (300, -88), (170, -88), (130, -54), (20, -54), (-20, -88), (-330, -88),
                   (-330, -14)]
AIRPORT = Course(corners=AIRPORT_CORNERS, gates=gates_after_corners(AIRPORT_CORNERS, 16, after=16.0),
                 **medals("Airport"))


# OffRoad: an anticlockwise lap from the south: east along the valley floor, up the far hill's
# shoulder, north along the east side, west over the north edge and back down the west side.
OFFROAD_CORNERS = [(-100, -125), (30, -125), (50, -50), (150, -18), (172, 40), (140, 150), (20, 150), (-20, 88),
                   (-110, 22), (-165, -40), (-160, -125)]


def offroad_course(height):
    return Course(corners=OFFROAD_CORNERS, gates=gates_after_corners(OFFROAD_CORNERS, 16, after=16.0), height=height,
                  **medals("OffRoad"))


def city():
    return objects(CITY)


def airport():
    return objects(AIRPORT)


def offroad(height):
    return objects(offroad_course(height))
