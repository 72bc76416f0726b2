"""What the Airport is made of beyond its layout: runway markings and edge lights, taxiway lines,
ribbed hangars, a control tower and a windsock. maps.py lays the airfield out and calls these.
"""
from . import citydetail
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


def materials_all():
    m = citydetail.materials()
    m.update(materials())
    return m
