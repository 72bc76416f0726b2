"""What the Airport is made of beyond its layout: runway markings and edge lights, taxiway lines,
ribbed hangars, a control tower, a windsock, and the airfield's things: traffic cones a car knocks
aside, baggage carts and their tugs. maps.py lays the airfield out and calls these.
"""
from . import citydetail, meshes, scenedata
from .meshes import Mesh
from .scenedata import mesh, obj

RUNWAY_HALF_LENGTH = 450
RUNWAY_HALF_WIDTH = 22.5


def _box(name, pos, size, material, solid=False):
    # Markings lie on the ground: out of the shadow map.
    return citydetail.box(name, pos, size, material, solid=solid, shadow=size[1] >= 0.05)


def materials():
    return {
        "RunwayAsphalt": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:runway"}, "specular": 0.1},
        "RunwayPaint": {"color": "#F2F2EE", "specular": 0.1},
        "TaxiPaint": {"color": "#E8B820", "specular": 0.1},
        "EdgeLight": {"color": "#FFFFFF", "emission": "#FFF0C8"},
        "ThresholdLight": {"color": "#60FF80", "emission": "#30C050"},
        "TaxiLight": {"color": "#6080FF", "emission": "#2040C0"},
        "HangarSteel": {"color": "#C8D0D8", "textures": {"_MainTex": "gen:corrugated"}, "tile": [4, 4],
                        "specular": 0.5},
        "WindsockOrange": {"color": "#F06A1A"},
        "ConeOrange": {"color": "#F26A1C", "specular": 0.2},
        "ConeWhite": {"color": "#F4F4F0", "emission": "#303030", "specular": 0.4},
        "ConeFoot": {"color": "#1C1C1C"},
        "CartFrame": {"color": "#3A5E8C", "specular": 0.4},
        "Luggage": {"color": "#FFFFFF", "specular": 0.2},
        "CartTyre": {"color": "#181818", "specular": 0.05},
        "TugYellow": {"color": "#E8B820", "specular": 0.4},
        "CabGlass": {"color": "#2A3440", "specular": 0.9},
    }


def runway_marks():
    """Threshold bars at both ends, touchdown pairs, the centre line and the side stripes."""
    marks = []
    L, W = RUNWAY_HALF_LENGTH, RUNWAY_HALF_WIDTH
    for end in (-1, 1):
        x = end * (L - 12)
        for k in range(8):
            z = -W + 4 + k * ((2 * W - 8) / 7)
            marks.append(_box("Threshold%s%d" % ("W" if end < 0 else "E", k), (x, 0.02, z), (30, 0.01, 1.8),
                              "RunwayPaint"))
        for k in range(3):
            x2 = end * (L - 70 - k * 60)
            for side in (-1, 1):
                marks.append(_box("Touchdown%s%d%s" % ("W" if end < 0 else "E", k, "N" if side > 0 else "S"),
                                  (x2, 0.02, side * 7), (22, 0.01, 3), "RunwayPaint"))
    for side in (-1, 1):
        marks.append(_box("SideStripe%s" % ("N" if side > 0 else "S"), (0, 0.02, side * (W - 1.2)), (2 * L - 4, 0.01, 0.9),
                          "RunwayPaint"))
    return obj("RunwayMarks", children=marks)


def runway_lights():
    lights = []
    L, W = RUNWAY_HALF_LENGTH, RUNWAY_HALF_WIDTH
    for k in range(16):
        x = -L + 20 + k * (2 * L - 40) / 15
        for side in (-1, 1):
            lights.append(_box("Edge%d%s" % (k, "N" if side > 0 else "S"), (x, 0.2, side * (W + 1.5)), (0.3, 0.4, 0.3),
                               "EdgeLight"))
    for end in (-1, 1):
        for k in range(6):
            z = -W + 3 + k * (2 * W - 6) / 5
            lights.append(_box("Threshold%s%d" % ("W" if end < 0 else "E", k), (end * (L + 2), 0.2, z), (0.3, 0.4, 0.3),
                               "ThresholdLight"))
    return obj("RunwayLights", children=lights)


def taxiway_lines(segments):
    """A yellow centre line down each taxiway segment ((x0, z0), (x1, z1))."""
    lines = []
    for k, ((x0, z0), (x1, z1)) in enumerate(segments):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        size = (abs(x1 - x0) or 0.4, 0.01, abs(z1 - z0) or 0.4)
        lines.append(_box("TaxiLine%d" % k, (cx, 0.025, cz), size, "TaxiPaint"))
    return obj("TaxiLines", children=lines)


def hangar_materials(parts):
    """The hangar's walls and roof in ribbed steel."""
    for p in parts:
        for c in p.get("components", []):
            if c["type"] == "MeshRenderer":
                c["materials"] = [{"material": "HangarSteel"}]
    return parts


def control_tower(pos):
    x, _, z = pos
    return obj("ControlTower", children=[
        _box("Shaft", (0, 12, 0), (5, 24, 5), "FacadeConcrete", solid=True),
        _box("Cab", (0, 26, 0), (9, 4, 9), "FacadeGlassBlue"),
        _box("CabRoof", (0, 28.3, 0), (10, 0.6, 10), "Roof"),
        _box("Mast", (0, 30.5, 0), (0.2, 4, 0.2), "StreetMetal"),
    ], pos=(x, 0, z))


def windsock(pos):
    x, _, z = pos
    return obj("Windsock", children=[
        _box("Pole", (0, 3, 0), (0.12, 6, 0.12), "StreetMetal", solid=True),
        obj("Sock", mesh("cylinder", "WindsockOrange"), pos=(1.2, 5.8, 0), rot=(0, 0, 95), scale=(0.6, 1.2, 0.6)),
    ], pos=(x, 0, z))


# ---- props ---------------------------------------------------------------------------------------

MESH_DIR = "meshes/airport"
CONE_HEIGHT = 0.74
# Cases of several colours (vertex tints of the white luggage material).
CASE_COLOURS = [(0.78, 0.22, 0.2), (0.22, 0.36, 0.72), (0.26, 0.26, 0.3), (0.88, 0.72, 0.22), (0.3, 0.56, 0.36)]
_PROPS = {}


def prop_meshes():
    """A traffic cone (a black foot, orange with a white band), a baggage cart loaded with cases
    and the tug that pulls a train of them. Few triangles: there are many cones."""
    if not _PROPS:
        cone = Mesh(("orange", "white", "foot"))
        meshes.block(cone, (0.0, 0.02, 0.0), (0.5, 0.04, 0.5), part="foot")
        meshes.lathe(cone, [(0.2, 0.04), (0.155, 0.3)], 10, part="orange", axis="y")
        meshes.lathe(cone, [(0.155, 0.3), (0.115, 0.48)], 10, part="white", axis="y")
        meshes.lathe(cone, [(0.115, 0.48), (0.04, CONE_HEIGHT - 0.02), (0.001, CONE_HEIGHT)], 10, part="orange",
                     axis="y")
        cart = Mesh(("frame", "cases", "wheels"))
        meshes.block(cart, (0.0, 0.45, 0.0), (1.3, 0.08, 2.4), part="frame")
        for sx in (-0.62, 0.62):  # side rails on posts
            meshes.tube(cart, [(sx, 0.9, -1.15), (sx, 0.9, 1.15)], 0.025, sides=5, part="frame")
            for z in (-1.15, 0.0, 1.15):
                meshes.tube(cart, [(sx, 0.49, z), (sx, 0.9, z)], 0.025, sides=5, part="frame")
        meshes.tube(cart, [(0.0, 0.4, 1.2), (0.0, 0.32, 1.9)], 0.04, sides=5, part="frame")  # tow bar
        for sx in (-0.55, 0.55):
            for z in (-0.85, 0.85):
                meshes.tube(cart, [(sx - 0.07, 0.2, z), (sx + 0.07, 0.2, z)], 0.2, sides=10, part="wheels")
        cases = [((-0.3, -0.7), (0.55, 0.42, 0.8)), ((0.3, -0.75), (0.5, 0.3, 0.7)), ((-0.28, 0.2), (0.6, 0.5, 0.9)),
                 ((0.32, 0.25), (0.45, 0.38, 0.6)), ((0.0, 0.85), (1.0, 0.28, 0.5))]
        for k, ((x, z), (w, h, d)) in enumerate(cases):
            meshes.box(cart, (x, 0.49 + h / 2, z), (w, h, d), bevel=0.04, part="cases",
                       color=CASE_COLOURS[k % len(CASE_COLOURS)])
        tug = Mesh(("body", "glass", "wheels"))
        meshes.box(tug, (0.0, 0.62, 0.0), (1.4, 0.7, 2.6), bevel=0.08, part="body")
        # The cab at the front (+Z), the hitch at the back where the first cart's bar meets it.
        meshes.box(tug, (0.0, 1.27, 0.45), (1.2, 0.6, 1.0), bevel=0.05, part="glass")
        meshes.block(tug, (0.0, 1.6, 0.45), (1.3, 0.06, 1.1), part="body")
        meshes.tube(tug, [(0.0, 0.4, -1.3), (0.0, 0.35, -1.5)], 0.05, sides=5, part="body")
        for sx in (-0.62, 0.62):
            for z in (-0.8, 0.8):
                meshes.tube(tug, [(sx - 0.1, 0.3, z), (sx + 0.1, 0.3, z)], 0.3, sides=10, part="wheels")
        _PROPS["paths"] = (cone.write_obj(MESH_DIR + "/cone.obj"), cart.write_obj(MESH_DIR + "/baggage_cart.obj"),
                           tug.write_obj(MESH_DIR + "/tug.obj"))
    return _PROPS["paths"]


def cones(spots):
    """Traffic cones at (x, z) spots: light bodies a car knocks aside."""
    cone_mesh = prop_meshes()[0]
    h = CONE_HEIGHT
    body = [{"type": "BoxCollider", "size": [0.44, h, 0.44], "center": [0, h / 2, 0]}, scenedata.loose(4)]
    return obj("Cones", children=[obj("Cone%d" % k, mesh(cone_mesh, "ConeOrange", "ConeWhite", "ConeFoot") + body,
                                      pos=(x, 0, z), digits=3)
                                  for k, (x, z) in enumerate(spots)])


def baggage_train(name, pos, carts=3, yaw=0):
    """A tug and its carts of luggage, parked: a car passes through them, like the city's benches."""
    _, cart_mesh, tug_mesh = prop_meshes()
    x, _, z = pos
    parts = [obj("Tug", mesh(tug_mesh, "TugYellow", "CabGlass", "CartTyre"), pos=(0, 0, 0))]
    for k in range(carts):
        parts.append(obj("Cart%d" % k, mesh(cart_mesh, "CartFrame", "Luggage", "CartTyre"), pos=(0, 0, -3.3 - k * 3.0)))
    return obj(name, children=parts, pos=(x, 0, z), rot=(0, yaw, 0))


def props():
    """Cones along the taxiway's south edge, and two baggage trains by the hangars."""
    spots = [(-300 + i * 40, 40 + (i % 2) * 12) for i in range(15)]
    return [cones(spots), baggage_train("BaggageTrainWest", (-80, 0, 180), yaw=180),
            baggage_train("BaggageTrainEast", (80, 0, 165), carts=2, yaw=90)]


def materials_all():
    m = citydetail.materials()
    m.update(materials())
    return m
