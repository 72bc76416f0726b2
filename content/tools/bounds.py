"""World bounds of the driving maps: the barriers round each map and its safety net.

Every map gets a "Bounds" group (the barriers that fit it and the ground seen beyond them) and a
"WorldBounds" object: a car that leaves the box behind the barriers, or falls under the map, is put
back on the nearest point of the map's roads. The roads are worked out here from the same layout
numbers the map is built from, so regenerating a map regenerates its safety net with it.

maps.py calls one function per map; each returns the objects to add to that map.
"""
import math
import random

from .scenedata import BARRIER, mesh, obj as _obj, surface

FLOOR = -5.0         # a car lower than this has fallen under the map
CEILING = 1000.0
NOTICE = "CarUI/Notice"  # the HUD's "Back on the road" panel (hud.py)
# Barrier colliders reach this far above the ground, so a car thrown off a kerb cannot hop over.
CATCH_HEIGHT = 10.0


def obj(*args, **kwargs):
    return _obj(*args, digits=3, **kwargs)


def r(v):
    return round(v, 3)


# ---- roads ---------------------------------------------------------------------------------------

def line(a, b, step=None, height=None):
    """A straight road from a to b (x, z); with `step`, sampled every `step` metres at `height`(x, z)."""
    (ax, az), (bx, bz) = a, b
    n = max(1, int(math.ceil(math.hypot(bx - ax, bz - az) / step))) if step else 1
    pts = []
    for k in range(n + 1):
        x, z = ax + (bx - ax) * k / n, az + (bz - az) * k / n
        pts.append([r(x), r(height(x, z) if height else 0.0), r(z)])
    return {"points": pts, "closed": False}


def ring(half, step=None, height=None):
    """A closed road round the square of half-size `half`."""
    return route([(-half, -half), (half, -half), (half, half), (-half, half)], step, height)


def route(corners, step=None, height=None):
    """A closed road through `corners` (x, z), such as a time-trial course."""
    pts = []
    for i, a in enumerate(corners):
        pts += line(a, corners[(i + 1) % len(corners)], step, height)["points"][:-1]
    return {"points": pts, "closed": True}


def circuit_road(stations):
    """The circuit's centre line as a closed road, station by station."""
    return {"points": [list(p["position"]) for p in stations], "closed": True}


def off_circuit(roads, stations, margin=2.0, step=2.0):
    """The parts of `roads` clear of the circuit's barriers: a road is cut where it comes within
    the track's half width and `margin` of the circuit's centre line, so the safety net never puts a
    car on a barrier or on the track from a side street walled off from it."""
    centre = [(p["position"][0], p["position"][2], p["width"] / 2 + margin) for p in stations]
    n = len(centre)

    def clear(x, z):
        for i in range(n):
            ax, az, reach = centre[i]
            bx, bz, _ = centre[(i + 1) % n]
            if _distance_to_segment(x, z, ax, az, bx, bz) < reach:
                return False
        return True
    out = []
    for road in roads:
        pts = road["points"] + (road["points"][:1] if road["closed"] else [])
        piece = []
        for (ax, ay, az), (bx, by, bz) in zip(pts, pts[1:]):
            k = max(1, int(math.ceil(math.hypot(bx - ax, bz - az) / step)))
            for j in range(k):
                t = j / k
                x, y, z = ax + (bx - ax) * t, ay + (by - ay) * t, az + (bz - az) * t
                if clear(x, z):
                    piece.append([r(x), r(y), r(z)])
                else:
                    if len(piece) > 1:
                        out.append({"points": piece, "closed": False})
                    piece = []
        if len(piece) > 1:
            out.append({"points": piece, "closed": False})
    return out


def _distance_to_segment(x, z, ax, az, bx, bz):
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
    return math.hypot(x - (ax + t * dx), z - (az + t * dz))


def safety_net(lo, hi, roads, lift=0.5):
    """The WorldBounds object: the car must stay within lo..hi (x, z) and above FLOOR."""
    return obj("WorldBounds", [{"type": "WorldBounds", "Min": [r(lo[0]), FLOOR, r(lo[1])],
                                "Max": [r(hi[0]), CEILING, r(hi[1])], "Roads": roads, "Lift": lift,
                                "Delay": 0.5, "Notice": {"ref": NOTICE}, "NoticeSeconds": 2.5}])


# ---- barrier pieces ------------------------------------------------------------------------------

def wall(name, centre, length, height, thick, material, along_x, base=0.0, catch=CATCH_HEIGHT, inset=0.0):
    """A straight barrier standing on `base`; its collider goes on up to `catch` above the ground,
    and `inset` metres out from its face towards the middle of the map (flush with what stands on
    that face, so a car sliding along finds nothing to catch on)."""
    size = (length, height, thick) if along_x else (thick, height, length)
    reach = max(catch, height) / height  # collider height in the box's own units
    across = [1, r(reach), 1]
    centre_offset = [0, r((reach - 1) / 2), 0]
    if inset:
        axis = 2 if along_x else 0
        inward = -1 if centre[1 if along_x else 0] > 0 else 1
        across[axis] = r((thick + inset) / thick)
        centre_offset[axis] = r(inward * inset / 2 / thick)
    collider = surface({"type": "BoxCollider", "size": across, "center": centre_offset}, BARRIER)
    return obj(name, mesh("box", material) + [collider], pos=(centre[0], base + height / 2, centre[1]), scale=size)


def invisible_wall(name, centre, length, low, high, thick, along_x):
    size = (length, high - low, thick) if along_x else (thick, high - low, length)
    return obj(name, [surface({"type": "BoxCollider"}, BARRIER)], pos=(centre[0], (low + high) / 2, centre[1]),
               scale=size)


def sides(half_x, half_z):
    """(name, centre, length, along_x) of the four sides of a rectangle centred on the origin."""
    return [("North", (0, half_z), 2 * half_x, True), ("South", (0, -half_z), 2 * half_x, True),
            ("East", (half_x, 0), 2 * half_z, False), ("West", (-half_x, 0), 2 * half_z, False)]


def beyond(inner_x, inner_z, outer, y, material):
    """Ground seen past the edge of the map: four plain tiles round the map's own ground, no collider."""
    w = outer - inner_x
    d = outer - inner_z
    return [obj("BeyondNorth", mesh("plane", material), pos=(0, y, inner_z + d / 2), scale=(outer * 2 / 10, 1, d / 10)),
            obj("BeyondSouth", mesh("plane", material), pos=(0, y, -inner_z - d / 2), scale=(outer * 2 / 10, 1, d / 10)),
            obj("BeyondEast", mesh("plane", material), pos=(inner_x + w / 2, y, 0), scale=(w / 10, 1, inner_z * 2 / 10)),
            obj("BeyondWest", mesh("plane", material), pos=(-inner_x - w / 2, y, 0), scale=(w / 10, 1, inner_z * 2 / 10))]


def materials():
    return {
        "BoundsWall": {"color": "#B4B0A6", "textures": {"_MainTex": "gen:concrete"}},
        "BoundsCap": {"color": "#6E6C68"},
        "BoundsStripe": {"color": "#E0B020", "emission": "#302000"},
        "FenceMesh": {"color": "#5C6670A0"},
        "FencePost": {"color": "#5A626C", "textures": {"_MainTex": "gen:metal"}},
        "Cliff": {"color": "#857E74", "textures": {"_MainTex": "gen:noise"}},
        "CliffDark": {"color": "#6A645C", "textures": {"_MainTex": "gen:noise"}},
    }


# ---- the maps ------------------------------------------------------------------------------------

def city(streets, street_width, ground_half, circuit=None):
    """A concrete boundary wall with pillars round the grass belt outside the streets. The circuit
    (its stations, if any) and the streets clear of it are the roads the safety net puts a car back
    on."""
    half = ground_half - 5
    height, thick = 3.2, 1.2
    pillar_depth, pillar_out = 0.5, 0.3  # how far each pillar stands out from the wall's face
    parts = []
    for name, centre, length, along_x in sides(half, half):
        parts.append(wall("Wall" + name, centre, length + thick, height, thick, "BoundsWall", along_x,
                          inset=pillar_out))
        cap_size = (length + thick + 0.4, 0.25, thick + 0.4) if along_x else (thick + 0.4, 0.25, length + thick + 0.4)
        parts.append(obj("Cap" + name, mesh("box", "BoundsCap"), pos=(centre[0], height + 0.12, centre[1]),
                         scale=cap_size))
        # Pillars every 20 m, on the inside face, so the wall reads as built and its distance shows.
        # The wall's collider is flush with their faces: nothing on it stops a car dead.
        for k in range(int(length // 20) + 1):
            t = -length / 2 + k * 20
            inward = -1 if (centre[0] > 0 or centre[1] > 0) else 1
            out = thick / 2 + pillar_out - pillar_depth / 2
            if along_x:
                p, size = (t, centre[1] + inward * out), (0.7, height + 0.2, pillar_depth)
            else:
                p, size = (centre[0] + inward * out, t), (pillar_depth, height + 0.2, 0.7)
            parts.append(obj("Pillar%s%d" % (name, k), mesh("box", "BoundsCap"), pos=(p[0], height / 2 + 0.1, p[1]),
                             scale=size))
    parts += beyond(ground_half, ground_half, 900, -0.02, "Grass")
    # Roofs of the town beyond the wall, so the city does not stop at it.
    rng = random.Random(5)
    skyline = []
    for k in range(40):
        a = k / 40 * 2 * math.pi + rng.uniform(-0.05, 0.05)
        dist = rng.uniform(half + 40, half + 140)
        x, z = math.cos(a) * dist * 1.15, math.sin(a) * dist * 1.15
        x, z = max(-half - 140, min(half + 140, x)), max(-half - 140, min(half + 140, z))
        if abs(x) < half + 30 and abs(z) < half + 30:
            continue
        h = rng.choice([12, 18, 24, 30, 40])
        w = rng.uniform(16, 30)
        skyline.append(obj("Town%d" % k, mesh("box", rng.choice(["Brick", "Concrete", "Glass"])), pos=(x, h / 2, z),
                           rot=(0, rng.choice([0, 90]), 0), scale=(w, h, rng.uniform(16, 30))))
    parts.append(obj("Town", children=skyline))
    lo, hi = streets[0], streets[-1]
    roads = [line((lo, s), (hi, s)) for s in streets] + [line((s, lo), (s, hi)) for s in streets]
    if circuit:
        roads = [circuit_road(circuit)] + off_circuit(roads, circuit)
    edge = half + thick / 2 + 0.5  # just past the wall: nobody is left on the strip behind it
    return [obj("Bounds", children=parts), safety_net((-edge, -edge), (edge, edge), roads)]


def airport(runway_half, fence_x, fence_south, fence_north, ground_half, circuit=None):
    """A perimeter fence on a concrete footing round the airfield: posts, mesh, a top rail. The
    circuit (its stations, if any) and the runway, taxiway, links and apron clear of it are the
    safety net's roads."""
    half_z = (fence_north - fence_south) / 2
    mid_z = (fence_north + fence_south) / 2
    footing, fence = 1.0, 2.6
    parts = []
    for name, (cx, cz), length, along_x in sides(fence_x, half_z):
        cz += mid_z
        parts.append(wall("Footing" + name, (cx, cz), length + 0.8, footing, 0.8, "BoundsWall", along_x))
        size = (length, fence, 0.06) if along_x else (0.06, fence, length)
        parts.append(obj("Mesh" + name, mesh("box", "FenceMesh"), pos=(cx, footing + fence / 2, cz), scale=size))
        rail = (length, 0.12, 0.12) if along_x else (0.12, 0.12, length)
        parts.append(obj("Rail" + name, mesh("box", "FencePost"), pos=(cx, footing + fence, cz), scale=rail))
        parts.append(obj("MidRail" + name, mesh("box", "FencePost"), pos=(cx, footing + fence / 2, cz), scale=rail))
        for k in range(int(length // 20) + 1):
            t = -length / 2 + k * 20
            p = (t, cz) if along_x else (cx, t + mid_z)
            parts.append(obj("Post%s%d" % (name, k), mesh("box", "FencePost"), pos=(p[0], (footing + fence) / 2, p[1]),
                             scale=(0.16, footing + fence + 0.1, 0.16)))
    parts += beyond(ground_half, ground_half, 1200, -0.02, "Grass")
    roads = [line((-runway_half, 0), (runway_half, 0)),
             line((-290, 70), (290, 70)),
             line((-250, 0), (-250, 70)), line((250, 0), (250, 70)),
             line((-140, 130), (140, 130))]
    if circuit:
        roads = [circuit_road(circuit)] + off_circuit(roads, circuit)
    lo = (-fence_x - 1, fence_south - 1)
    hi = (fence_x + 1, fence_north + 1)
    return [obj("Bounds", children=parts), safety_net(lo, hi, roads)]


def offroad(size, height, circuit=None):
    """Rock faces round the valley: uneven blocks standing on the ground at the edge, a collider
    behind their inner faces, and plain land beyond for the view from the hilltops. The safety net's
    roads are the circuit (its stations, if any) and trails over the valley clear of it, at the
    ground's height."""
    half = size / 2
    inner = half - 10          # the collider's inner face
    rng = random.Random(3)
    rocks = []
    step = 14

    def ground_under(x, z, along_x, w):
        def clamp(v):
            return max(-half, min(half, v))
        spots = [(x + d, z) if along_x else (x, z + d) for d in (-w / 2, 0, w / 2)]
        return min(height(clamp(a), clamp(b)) for a, b in spots)

    for name, _, length, along_x in sides(inner, inner):
        n = int(length // step) + 2
        for k in range(n):
            t = -length / 2 - step / 2 + k * step + rng.uniform(-2, 2)
            depth = rng.uniform(7, 10)
            off = inner + 0.9 + depth / 2
            if along_x:
                x, z = t, off if name == "North" else -off
            else:
                x, z = (off if name == "East" else -off), t
            h = rng.uniform(8, 14)
            w = rng.uniform(14, 19)
            scale = (w, h, depth) if along_x else (depth, h, w)
            rocks.append(obj("Rock%s%d" % (name, k), mesh("box", rng.choice(["Cliff", "CliffDark"])),
                             pos=(x, ground_under(x, z, along_x, w) + h / 2 - 1.5, z),
                             rot=(rng.uniform(-2, 2), rng.uniform(-5, 5), rng.uniform(-2, 2)), scale=scale))
    walls = []
    # Thick, so a car flat out down a hillside cannot pass through it between two physics steps.
    for name, (cx, cz), length, along_x in sides(inner + 4, inner + 4):
        walls.append(invisible_wall("Catch" + name, (cx, cz), length + 2, -20, 70, 8.0, along_x))
    parts = [obj("RockFaces", children=rocks), obj("Catch", children=walls)]
    parts += beyond(half, half, 900, 2.5, "Grass")
    # Trails over the valley: one along the coin line, a cross and a loop inside the rocks.
    trail = 4
    roads = [line((-170, -150), (170, -150), trail, height), line((0, -170), (0, 170), trail, height),
             line((-170, 0), (170, 0), trail, height), ring(170, trail, height)]
    if circuit:
        roads = [circuit_road(circuit)] + off_circuit(roads, circuit)
    edge = inner + 2
    return [obj("Bounds", children=parts), safety_net((-edge, -edge), (edge, edge), roads, lift=1.0)]
