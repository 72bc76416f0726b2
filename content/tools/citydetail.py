"""What City is made of, beyond its layout: streets with junctions and crossings, blocks with
granite kerbs and paved walks, buildings with windows, shop fronts and roofs, street lights,
trees, benches and bins. maps.py lays the city out and calls these; the colliders stay where the
game needs them (kerbs, buildings, tree trunks, lamp posts); benches and bins have none, so a car
passes through them.

Facades, kerbs and paving are boxes whose materials set a "tile" in metres, so windows start at
each building's corner and stones keep their size whatever the box's.
"""
import math

from . import meshes
from .meshes import Mesh
from .scenedata import BARRIER, TRUNK, mesh, obj, surface

MESH_DIR = "meshes/city"
FLOOR = 3.5                  # one storey
BAY = 3.25                   # one window bay
FACADE_TILE = [2 * BAY, 2 * FLOOR]
SHOP_HEIGHT = 4.0
FACADES = [("FacadeBrickRed", "#C8A090", "facade-brick"), ("FacadeBrickBrown", "#A8907C", "facade-brick"),
           ("FacadeConcrete", "#E6DDD0", "facade-concrete"), ("FacadeConcreteGrey", "#C0C4C8", "facade-concrete"),
           ("FacadeGlassBlue", "#B8D0E8", "facade-glass"), ("FacadeGlassGreen", "#B8D8C8", "facade-glass")]


def materials():
    m = {name: {"color": colour, "textures": {"_MainTex": "gen:" + tex}, "tile": FACADE_TILE,
                "specular": 0.6 if "glass" in tex else 0.15} for name, colour, tex in FACADES}
    m.update({
        "ShopFront": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:shopfront"}, "tile": [BAY * 2, SHOP_HEIGHT],
                      "specular": 0.5},
        "Roof": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:roof"}, "tile": [4, 4], "specular": 0.05},
        "KerbStone": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:kerb"}, "tile": [1, 0.15], "specular": 0.1},
        "Paving": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:paving"}, "tile": [2, 2], "specular": 0.08},
        "Junction": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:junction"}, "tile": [14, 14], "specular": 0.1},
        "StreetMetal": {"color": "#3A3F46", "specular": 0.5},
        "StreetLamp": {"color": "#FFF4D8", "emission": "#FFE6A8"},
        "BenchWood": {"color": "#8A5A34", "specular": 0.15},
        "Bin": {"color": "#2F4F3A", "specular": 0.3},
        "TreeBark": {"color": "#5A4632", "specular": 0.05},
        "TreeLeaves": {"color": "#3C7A34", "specular": 0.1},
        "Planter": {"color": "#C4C2BA", "specular": 0.1},
        "RoofUnit": {"color": "#9AA0A6", "textures": {"_MainTex": "gen:metal"}, "tile": [2, 2], "specular": 0.4},
        # The town beyond the wall is built of these: windows on it too.
        "Brick": {"color": "#B89484", "textures": {"_MainTex": "gen:facade-brick"}, "tile": FACADE_TILE},
        "Concrete": {"color": "#D8D2C6", "textures": {"_MainTex": "gen:facade-concrete"}, "tile": FACADE_TILE},
        "Glass": {"color": "#A8C4DC", "textures": {"_MainTex": "gen:facade-glass"}, "tile": FACADE_TILE,
                  "specular": 0.6},
    })
    return m


def flat(components):
    """Ground-level surfaces shade nothing: left out of the shadow map, they cost nothing there."""
    for c in components:
        if c["type"] == "MeshRenderer":
            c["castShadows"] = False
    return components


def box(name, pos, size, material, solid=False, shadow=True):
    """A box-mesh object (with a collider when `solid`: True, or what it is made of)."""
    comps = mesh("box", material)
    if not shadow:
        flat(comps)
    if solid:
        comps.append(surface({"type": "BoxCollider"}, solid if isinstance(solid, dict) else {}))
    return obj(name, comps, pos=pos, scale=size, digits=3)


def _shaped(name, path, materials, pos, rot=None, solid=None):
    comps = mesh(path, *materials)
    if solid:
        comps.append(solid)
    return obj(name, comps, pos=pos, rot=rot, digits=3)


# ---- streets -----------------------------------------------------------------------------------

def streets(lines, width, y_ew=0.01, y_ns=0.012):
    """Road between each pair of junctions (markings along it) and a square at each junction with
    a crossing on every side."""
    out = []
    for i, s in enumerate(lines):
        for k in range(len(lines) - 1):
            a, b = lines[k] + width / 2, lines[k + 1] - width / 2
            mid, run = (a + b) / 2, b - a
            out.append(obj("EastWest%d_%d" % (i, k), flat(mesh("plane", "Road")), pos=(mid, y_ew, s), rot=(0, 90, 0),
                           scale=(width / 10, 1, run / 10)))
            out.append(obj("NorthSouth%d_%d" % (i, k), flat(mesh("plane", "Road")), pos=(s, y_ns, mid),
                           scale=(width / 10, 1, run / 10)))
        # The stretch out past the last junction each way, to the edge of the map's ground.
    for i, x in enumerate(lines):
        for j, z in enumerate(lines):
            out.append(box("Junction%d%d" % (i, j), (x, 0.012, z), (width, 0.004, width), "Junction", shadow=False))
    return out


# ---- blocks ------------------------------------------------------------------------------------

def block_ground(w, d):
    """Kerb stones round the block (its collider) and paving on top."""
    return [box("Kerb", (0, 0.075, 0), (w, 0.15, d), "KerbStone", solid=True, shadow=False),
            box("Pavement", (0, 0.152, 0), (w - 0.5, 0.004, d - 0.5), "Paving", shadow=False)]


def building(name, pos, size, facade, roof_units=1, rng=None):
    """A building (its collider) with a shop front round its foot, a roof slab and units on top."""
    x, _, z = pos
    w, h, d = size
    parts = [box(name, (x, h / 2, z), (w, h, d), facade, solid=BARRIER),
             box(name + "Shops", (x, SHOP_HEIGHT / 2, z), (w + 0.12, SHOP_HEIGHT, d + 0.12), "ShopFront"),
             box(name + "Roof", (x, h + 0.2, z), (w + 0.3, 0.4, d + 0.3), "Roof")]
    for k in range(roof_units):
        ux = x + (rng.uniform(-0.3, 0.3) if rng else 0) * w
        uz = z + (rng.uniform(-0.3, 0.3) if rng else 0) * d
        parts.append(box("%sUnit%d" % (name, k), (ux, h + 1.0, uz), (2.4, 1.2, 1.6), "RoofUnit"))
    return parts


def building_height(rng):
    """A whole number of storeys above the shop floor."""
    return round(SHOP_HEIGHT + FLOOR * rng.choice([2, 3, 4, 6, 8]), 2)


def furniture(w, d, margin, rng, tag):
    """Trees, benches and bins on the walk round a block of w by d (walk `margin` wide)."""
    out = []
    hx, hz = w / 2 - 1.4, d / 2 - 1.4
    tree_mesh, bench_mesh, bin_mesh = furniture_meshes()
    spots = [(-hx * 0.45, hz, 0), (hx * 0.45, -hz, 180), (hx, hz * 0.4, 90), (-hx, -hz * 0.4, 270)]
    for k, (x, z, yaw) in enumerate(spots):
        out.append(_shaped("Tree%s%d" % (tag, k), tree_mesh, ["TreeBark", "TreeLeaves", "Planter"], (x, 0.15, z),
                           rot=(0, rng.uniform(0, 360), 0),
                           solid=surface({"type": "CapsuleCollider", "radius": 0.3, "height": 3, "center": [0, 1.5, 0]},
                                         TRUNK)))
        along_x = yaw in (0, 180)  # the north and south walks run along X
        bx, bz = (x + 3.0, z) if along_x else (x, z + 3.0)
        out.append(_shaped("Bench%s%d" % (tag, k), bench_mesh, ["BenchWood", "StreetMetal"], (bx, 0.15, bz),
                           rot=(0, yaw, 0)))
    out.append(_shaped("Bin%s" % tag, bin_mesh, ["Bin", "StreetMetal"], (hx * 0.2, 0.15, hz), rot=(0, 0, 0)))
    return out


_FURNITURE = {}


def furniture_meshes():
    if not _FURNITURE:
        # Few triangles each: there are many of them, and a software rasterizer sets up every one.
        tree = Mesh(("bark", "leaves", "planter"))
        meshes.lathe(tree, [(0.2, 0.0), (0.14, 1.6), (0.06, 3.4)], 6, part="bark", axis="y")
        # A crown of two overlapping blobs, leaves darker underneath.
        for cx, cy, cz, r in ((0, 3.9, 0, 1.7), (0.5, 4.5, 0.3, 1.2)):
            prof = [(r * math.sin(math.pi * k / 4) + 0.001, cy - r * math.cos(math.pi * k / 4)) for k in range(5)]
            blob = Mesh(("bark", "leaves", "planter"))
            shade = [(0.72 + 0.28 * k / 4,) * 3 for k in range(5)]
            meshes.lathe(blob, prof, 7, part="leaves", color=shade, axis="y")
            tree.append(blob, meshes.moved(offset=(cx, 0, cz)))
        meshes.block(tree, (0.0, 0.2, 0.0), (1.3, 0.4, 1.3), part="planter")
        bench = Mesh(("wood", "metal"))
        meshes.block(bench, (0.0, 0.45, 0.0), (1.8, 0.06, 0.42), part="wood")
        meshes.block(bench, (0.0, 0.72, -0.24), (1.8, 0.3, 0.05), part="wood")
        for sx in (-0.75, 0.75):
            meshes.block(bench, (sx, 0.3, -0.05), (0.05, 0.6, 0.4), part="metal")
        bin_ = Mesh(("body", "metal"))
        meshes.lathe(bin_, [(0.26, 0.0), (0.28, 0.8), (0.22, 0.82), (0.001, 0.83)], 8, part="body", axis="y")
        meshes.lathe(bin_, [(0.3, 0.8), (0.3, 0.86), (0.001, 0.88)], 8, part="metal", axis="y")
        _FURNITURE["paths"] = (tree.write_obj(MESH_DIR + "/tree.obj"), bench.write_obj(MESH_DIR + "/bench.obj"),
                               bin_.write_obj(MESH_DIR + "/bin.obj"))
    return _FURNITURE["paths"]


# ---- street lights -----------------------------------------------------------------------------

_LIGHT = {}


def street_light_mesh():
    """A tapered pole with an arm out over the road and a lamp head with a glowing lens."""
    if not _LIGHT:
        m = Mesh(("metal", "lens"))
        meshes.lathe(m, [(0.14, 0.0), (0.12, 0.4), (0.08, 0.45), (0.06, 6.2), (0.001, 6.25)], 7,
                     part="metal", axis="y")
        # The arm curves out towards the road (-X, -Z corner), the head hangs at its end.
        arm = [(0.0, 5.6, 0.0), (-0.3, 6.0, -0.3), (-0.7, 6.15, -0.7), (-1.05, 6.1, -1.05)]
        meshes.tube(m, arm, 0.045, sides=6, part="metal")
        meshes.block(m, (-1.1, 6.02, -1.1), (0.7, 0.14, 0.32), part="metal")
        meshes.block(m, (-1.1, 5.945, -1.1), (0.56, 0.02, 0.22), part="lens")
        _LIGHT["path"] = m.write_obj(MESH_DIR + "/street_light.obj")
    return _LIGHT["path"]


def street_light(name, pos, lamp):
    """A street light at `pos` with `lamp` (the scene's light object) under its head."""
    # Round, so a car clipping it glances off.
    post = surface({"type": "CapsuleCollider", "radius": 0.15, "height": 6, "center": [0, 3, 0]}, TRUNK)
    return obj(name, children=[_shaped("Post", street_light_mesh(), ["StreetMetal", "StreetLamp"], (0, 0, 0),
                                       solid=post),
                               lamp], pos=pos)
