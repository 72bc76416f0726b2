"""What marks a circuit out on its map, for maps.py: barriers along its edges, kerbs and arrow
boards at its corners, painted edges, the start line and the grid.

Everything is laid along the circuit's own stations (circuit.stations), so it follows the line the
rivals drive and the race director counts laps on. A map says what stands along each side:

    look = trackside.Look(barrier=lambda side, i, frame: "blocks", ...)
    objects.append(trackside.dress("City", stations, look))

A barrier runs wherever the function names a kind (BARRIERS) and stops where it gives None: those
are the openings to the rest of the map. Each opening lets a region of the map meet the circuit at
one place only, so leaving the track there never shortens the lap.

Meshes are merged per stretch of track (so what is out of view is left out) and coloured by their
vertices on one white material each; the colliders are boxes along the barriers' straight pieces.
"""
import math
from dataclasses import dataclass, field
from typing import Callable, Optional

from . import circuit as circuit_data
from .meshes import Mesh
from .scenedata import BARRIER, mesh, obj as _obj, surface

MESH_DIR = "meshes/circuits"
CHUNK = 64.0              # metres of track a merged mesh covers at most
KERB_WIDTH = 1.0
KERB_TURN = 1 / 45.0      # kerbs where the centre line bends tighter than a 45 m radius
COLLIDER_HEIGHT = 2.4     # a barrier's collider stands this high, above any bump a car jumps off
COLLIDER_DEPTH = 1.5      # and reaches this far below the ground it stands on


def obj(*args, **kwargs):
    return _obj(*args, digits=3, **kwargs)


def r(v, digits=3):
    return round(v, digits)


RED = (0.82, 0.1, 0.08)
WHITE = (0.95, 0.95, 0.93)
GREY = (0.66, 0.66, 0.62)
DARK = (0.12, 0.12, 0.13)
YELLOW = (0.96, 0.76, 0.08)
BLUE = (0.1, 0.32, 0.78)
WOOD = (0.55, 0.38, 0.22)
STEEL = (0.74, 0.76, 0.78)
ORANGE = (0.98, 0.42, 0.06)
SURFACE_TILE = 8.0        # metres of track surface one repeat of its texture covers


def materials():
    # One white material per kind of surface: the meshes' vertex colours paint them.
    return {
        "TrackPaint": {"color": "#FFFFFF", "specular": 0.1},
        "TrackBarrier": {"color": "#FFFFFF", "specular": 0.2},
        "TrackSteel": {"color": "#FFFFFF", "specular": 0.7},
        "TrackBoard": {"color": "#FFFFFF", "emission": "#202020", "specular": 0.1},
    }


# ---- the circuit's frame -------------------------------------------------------------------------

class Frame:
    """The stations as a closed line: centre (x, z), surface height, width, the unit vector to the
    right, distance from the start line and the signed bend (1 / radius, positive turning right)."""

    def __init__(self, stations, height=None):
        self.centre = [(p["position"][0], p["position"][2]) for p in stations]
        self.y = [p["position"][1] for p in stations]
        self.width = [p["width"] for p in stations]
        self.n = len(stations)
        self.right = circuit_data._normals(self.centre)
        self.height = height or (lambda x, z: 0.0)
        d, run = [], 0.0
        for i in range(self.n):
            d.append(run)
            run += self.leg(i)
        self.distance = d
        self.length = run
        self.bend = [self._bend(i) for i in range(self.n)]

    def leg(self, i):
        (ax, az), (bx, bz) = self.centre[i % self.n], self.centre[(i + 1) % self.n]
        return math.hypot(bx - ax, bz - az)

    def heading(self, i):
        """Yaw in degrees (0 = +Z, 90 = +X) of the way the lap runs at station i."""
        (px, pz), (nx, nz) = self.centre[(i - 1) % self.n], self.centre[(i + 1) % self.n]
        return math.degrees(math.atan2(nx - px, nz - pz))

    def _bend(self, i):
        a, b, c = self.centre[(i - 1) % self.n], self.centre[i], self.centre[(i + 1) % self.n]
        k = circuit_data._curvature(a, b, c)
        cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        return k if cross < 0 else -k  # seen from above with +X right and +Z up, clockwise is a right turn

    def edge(self, i, side, out=0.0):
        """The point `out` metres beyond the edge on `side` (+1 right, -1 left), (x, z)."""
        x, z = self.centre[i % self.n]
        nx, nz = self.right[i % self.n]
        k = side * (self.width[i % self.n] / 2 + out)
        return x + nx * k, z + nz * k

    def at(self, x, z, lift=0.0):
        return (x, self.height(x, z) + lift, z)

    def nearest(self, x, z):
        """The station nearest (x, z)."""
        return min(range(self.n), key=lambda i: (self.centre[i][0] - x) ** 2 + (self.centre[i][1] - z) ** 2)

    def corners(self, turn=35.0, window=24.0):
        """The corners: (station of the apex, signed turn in degrees) where the heading turns more
        than `turn` within `window` metres, one per corner, the sharpest first taken."""
        half = max(1, int(window / 2 / (self.length / self.n)))
        scores = [math.degrees(sum(self.bend[j % self.n] * self.leg(j % self.n) for j in range(i - half, i + half + 1)))
                  for i in range(self.n)]
        taken = set()
        found = []
        for i in sorted(range(self.n), key=lambda k: -abs(scores[k])):
            if abs(scores[i]) < turn:
                break
            if any((i + k) % self.n in taken for k in range(-half, half + 1)):
                continue
            found.append((i, scores[i]))
            taken.update((i + k) % self.n for k in range(-half, half + 1))
        return sorted(found)


# ---- barrier kinds -------------------------------------------------------------------------------

@dataclass(frozen=True)
class Barrier:
    """A kind of barrier: its cross-section (metres out from the face towards the track edge's
    far side, metres up), the colours of its blocks in turn and a block's length."""
    profile: tuple
    colours: tuple
    block: float
    material: str = "TrackBarrier"
    thick: float = 0.6        # the collider's thickness
    posts: float = 0.0        # a post every so many metres (fences and rails)
    post_colour: tuple = GREY
    post_height: float = 0.0
    rails: tuple = ()         # (height, depth) of each rail between posts


BARRIERS = {
    # Concrete blocks, painted red and white, that a street circuit is lined with.
    "blocks": Barrier(profile=((0.0, 0.0), (0.05, 0.28), (0.17, 0.95), (0.43, 0.95), (0.55, 0.28), (0.6, 0.0)),
                      colours=(RED, WHITE), block=3.0),
    # Water-filled plastic blocks of an airfield or a paddock: lower, lighter.
    "plastic": Barrier(profile=((0.0, 0.0), (0.04, 0.55), (0.14, 0.8), (0.4, 0.8), (0.5, 0.55), (0.54, 0.0)),
                       colours=(RED, WHITE), block=2.0, thick=0.55),
    # A wall of tyres, black with a white band, set where a car going off would hit hardest.
    "tyres": Barrier(profile=((0.0, 0.0), (0.0, 0.55), (0.0, 0.62), (0.0, 0.95), (0.9, 0.95), (0.9, 0.0)),
                     colours=(DARK, DARK), block=1.0, thick=0.9),
    # Steel guard rail on posts.
    "rail": Barrier(profile=(), colours=(STEEL,), block=4.0, material="TrackSteel", thick=0.4, posts=2.0,
                    post_colour=(0.45, 0.47, 0.5), post_height=0.75, rails=((0.55, 0.32),)),
    # Post-and-rail fencing of a country track.
    "fence": Barrier(profile=(), colours=(WOOD,), block=4.0, thick=0.4, posts=3.0, post_colour=(0.42, 0.3, 0.18),
                     post_height=1.2, rails=((0.45, 0.14), (0.95, 0.14))),
}


# ---- what a map asks for -------------------------------------------------------------------------

@dataclass
class Look:
    """How a map dresses its circuit.

    barrier(side, i, frame): the kind of barrier beyond the edge on `side` (+1 right, -1 left) at
    station i, or None for an opening. gap(side, i, frame): metres between the edge and the barrier
    (a run-off). kerbs, lines: paint kerbs at the corners and lines along the edges. arrows: arrow
    boards on the outside of each corner. lift: metres above the station's surface that paint lies.
    """
    barrier: Callable = lambda side, i, frame: "blocks"
    gap: Callable = lambda side, i, frame: 0.0
    kerbs: bool = True
    lines: bool = True
    line_colour: tuple = WHITE
    arrows: bool = True
    arrow_colours: tuple = (RED, WHITE)
    start: bool = True
    lift: float = 0.02
    height: Optional[Callable] = None
    extra: list = field(default_factory=list)
    surface: Optional[str] = None    # the material of a track surface of its own, where `paved` says
    paved: Callable = lambda i, frame: True
    centre_line: bool = False        # painted down the middle of that surface, in line_colour
    cones: bool = False              # cones standing on the barriers round each corner


def with_corner_tyres(barrier, tyres="tyres", sharp=1 / 30.0, reach=3):
    """`barrier` (a Look.barrier), with a tyre wall instead on the outside of every bend tighter
    than `sharp` (1 / radius), from `reach` stations before it to as many after."""
    def kind(side, i, frame):
        base = barrier(side, i, frame)
        if base is None:
            return None
        bends = [frame.bend[(i + k) % frame.n] for k in range(-reach, reach + 1)]
        # the outside of a right-hander (bend > 0) is its left (side -1)
        return tyres if any(b * side < 0 and abs(b) > sharp for b in bends) else base
    return kind


def openings(kind, places):
    """A barrier of `kind` beyond both edges, except at `places`: (side, (x, z), radius), side -1
    on the left of the way the lap runs and 1 on its right."""
    def barrier(side, i, frame):
        x, z = frame.centre[i]
        for s, (px, pz), radius in places:
            if s == side and math.hypot(x - px, z - pz) < radius:
                return None
        return kind
    return barrier


# ---- mesh building -------------------------------------------------------------------------------

class Chunks:
    """Meshes by stretch of track: a piece of station i goes into the mesh of its stretch."""

    def __init__(self, frame, parts):
        self.frame = frame
        self.parts = parts
        self.meshes = {}
        self.count = max(1, int(round(frame.length / CHUNK)))

    def of(self, i):
        k = min(self.count - 1, int(self.frame.distance[i % self.frame.n] / self.frame.length * self.count))
        if k not in self.meshes:
            self.meshes[k] = Mesh(self.parts)
        return self.meshes[k]


def _quad(m, a, b, c, d, colour, part=None):
    """A flat quad a-b-c-d (anticlockwise seen from its front) with its own normal and colour."""
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = d[0] - a[0], d[1] - a[1], d[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1.0
    n = (n[0] / length, n[1] / length, n[2] / length)
    idx = [m.vertex(p, n, (0.0, 0.0), colour) for p in (a, b, c, d)]
    m.quad(*idx, part=part)


def _cuboid(m, centre, half, yaw, colour, part=None):
    """A box turned `yaw` degrees about the vertical, all six faces."""
    cx, cy, cz = centre
    hx, hy, hz = half
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

    def p(x, y, z):
        return (cx + x * c + z * s, cy + y, cz - x * s + z * c)
    corners = {(sx, sy, sz): p(sx * hx, sy * hy, sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)}
    faces = [((1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)), ((-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)),
             ((-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)),
             ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)), ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1))]
    for f in faces:  # no bottom face: it stands on the ground
        _quad(m, *[corners[k] for k in f], colour=colour, part=part)


def _strip_points(frame, side, out, lift, indices):
    """The line `out` metres beyond the edge on `side` through stations `indices` (in order), as
    (x, y, z, station), `lift` above the ground."""
    return _line_beyond(frame, side, lambda i: out, lift, indices)


def _line_beyond(frame, side, out, lift, indices):
    """The line `out(i)` metres beyond the edge on `side` at each of the stations `indices`, with
    the folds at tight corners taken out: an offset line turns back on itself where the track bends
    tighter than the offset."""
    kept = []
    for i in indices:
        x, z = frame.edge(i, side, out(i))
        if kept:
            px, pz, pi = kept[-1]
            dx, dz = x - px, z - pz
            cx, cz = frame.centre[i % frame.n]
            qx, qz = frame.centre[pi % frame.n]
            if math.hypot(dx, dz) < 0.05 or dx * (cx - qx) + dz * (cz - qz) <= 0:
                continue
        kept.append((x, z, i))
    return [(x, frame.height(x, z) + lift, z, i) for x, z, i in kept]


def _runs(frame, want):
    """Maximal runs of consecutive stations (round the lap) for which `want(i)` gives the same
    value that is not None: (value, [stations]) with the run's last piece ending on the next."""
    values = [want(i) for i in range(frame.n)]
    if all(v == values[0] for v in values):
        return [] if values[0] is None else [(values[0], list(range(frame.n + 1)))]
    start = next(i for i in range(frame.n) if values[i] != values[i - 1])
    runs, cur, kind = [], [], None
    for k in range(frame.n):
        i = (start + k) % frame.n
        if values[i] != kind:
            if kind is not None:
                runs.append((kind, cur + [i]))
            cur, kind = [], values[i]
        cur.append(i)
    if kind is not None:
        runs.append((kind, cur + [(start) % frame.n]))
    return runs


def _pieces(pts, side):
    """Each piece of the line `pts` with length: (a, b, length, the level way away from the track
    square to it, the station it starts at)."""
    for k in range(len(pts) - 1):
        a, b = pts[k], pts[k + 1]
        seg = math.hypot(b[0] - a[0], b[2] - a[2])
        if seg >= 1e-6:
            yield a, b, seg, ((b[2] - a[2]) / seg * side, -(b[0] - a[0]) / seg * side), a[3]


def _barrier_mesh(chunks, frame, side, kind, pts):
    b = BARRIERS[kind]
    along = 0.0
    for (ax, ay, az, _), (bx, by, bz, _), seg, (ox, oz), ai in _pieces(pts, side):
        pieces = max(1, int(math.ceil(seg / b.block - 1e-6))) if b.profile else 1
        m = chunks.of(ai)
        for p in range(pieces):
            t0, t1 = p / pieces, (p + 1) / pieces
            p0 = (ax + (bx - ax) * t0, ay + (by - ay) * t0, az + (bz - az) * t0)
            p1 = (ax + (bx - ax) * t1, ay + (by - ay) * t1, az + (bz - az) * t1)
            colour = b.colours[int((along + seg * (t0 + t1) / 2) // b.block) % len(b.colours)]
            if b.profile:
                _swept(m, p0, p1, (ox, oz), b.profile, colour, side, (p == 0, p == pieces - 1))
        if b.rails:
            for h, depth in b.rails:
                _rail(m, (ax, ay, az), (bx, by, bz), (ox, oz), h, depth, b.colours[0])
        along += seg
    if b.posts:
        _posts(chunks, pts, side, b)


def _swept(m, p0, p1, out, profile, colour, side, caps):
    """The cross-section `profile` swept from p0 to p1, faces outward, closed at the ends `caps`
    says (where the line turns, so the wedge between two pieces shows no hole)."""
    ox, oz = out
    ring0 = [(p0[0] + ox * a, p0[1] + h, p0[2] + oz * a) for a, h in profile]
    ring1 = [(p1[0] + ox * a, p1[1] + h, p1[2] + oz * a) for a, h in profile]
    for j in range(len(profile) - 1):
        a, b, c, d = ring0[j], ring1[j], ring1[j + 1], ring0[j + 1]
        if side > 0:  # keep the faces turned away from the solid
            _quad(m, a, b, c, d, colour)
        else:
            _quad(m, a, d, c, b, colour)
    for ring, flip, wanted in ((ring0, side > 0, caps[0]), (ring1, side < 0, caps[1])):
        if not wanted:
            continue
        centre = (sum(p[0] for p in ring) / len(ring), sum(p[1] for p in ring) / len(ring),
                  sum(p[2] for p in ring) / len(ring))
        for j in range(len(ring) - 1):
            tri = (centre, ring[j], ring[j + 1]) if flip else (centre, ring[j + 1], ring[j])
            _triangle(m, *tri, colour=colour)


def _triangle(m, a, b, c, colour):
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1.0
    n = (n[0] / length, n[1] / length, n[2] / length)
    idx = [m.vertex(p, n, (0.0, 0.0), colour) for p in (a, b, c)]
    m.triangle(*idx)


def _rail(m, a, b, out, h, depth, colour):
    """A rail from a to b, `h` up, `depth` tall, on the track side of the posts."""
    ox, oz = out
    t = 0.05
    lo, hi = h - depth / 2, h + depth / 2
    a0 = (a[0] + ox * 0.0, a[1] + lo, a[2] + oz * 0.0)
    b0 = (b[0], b[1] + lo, b[2])
    a1 = (a[0], a[1] + hi, a[2])
    b1 = (b[0], b[1] + hi, b[2])
    a2 = (a[0] + ox * t, a[1] + hi, a[2] + oz * t)
    b2 = (b[0] + ox * t, b[1] + hi, b[2] + oz * t)
    a3 = (a[0] + ox * t, a[1] + lo, a[2] + oz * t)
    b3 = (b[0] + ox * t, b[1] + lo, b[2] + oz * t)
    # the face towards the track, the top, the back
    for q in ((a0, b0, b1, a1), (a1, b1, b2, a2), (a2, b2, b3, a3), (a3, b3, b0, a0)):
        _quad(m, *q, colour=colour)
        _quad(m, q[0], q[3], q[2], q[1], colour=colour)


def _posts(chunks, pts, side, b):
    """Posts every `b.posts` metres along the line, just behind the rails."""
    along, next_post = 0.0, 0.0
    for (ax, ay, az, _), (bx, by, bz, _), seg, (ox, oz), ai in _pieces(pts, side):
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        while next_post <= along + seg:
            t = (next_post - along) / seg
            x, y, z = ax + (bx - ax) * t, ay + (by - ay) * t, az + (bz - az) * t
            h = b.post_height
            _cuboid(chunks.of(ai), (x + ox * 0.12, y + h / 2 - 0.1, z + oz * 0.12), (0.07, h / 2 + 0.1, 0.07), yaw,
                    b.post_colour)
            next_post += b.posts
        along += seg


def _colliders(name, pts, side, kind, height):
    """Boxes along the straight pieces of the line `pts`, each standing on the lowest ground under
    it and reaching COLLIDER_HEIGHT above the highest."""
    b = BARRIERS[kind]
    pieces = []
    start = 0
    flat = all(abs(p[1] - pts[0][1]) < 1e-6 for p in pts)
    limit = 1e9 if flat else 6.0  # on slopes a long box would stand clear of the ground
    for k in range(2, len(pts) + 1):
        if k == len(pts) or not _straight(pts[start], pts[k - 1], pts[k], pts[start:k + 1]) or \
                math.hypot(pts[k][0] - pts[start][0], pts[k][2] - pts[start][2]) > limit:
            pieces.append((pts[start], pts[k - 1]))
            start = k - 1
    out = []
    for n, (a, c) in enumerate(pieces):
        ax, ay, az, _ = a
        cx, cy, cz, _ = c
        seg = math.hypot(cx - ax, cz - az)
        if seg < 0.05:
            continue
        ox, oz = (cz - az) / seg * side, -(cx - ax) / seg * side
        mx, mz = (ax + cx) / 2 + ox * b.thick / 2, (az + cz) / 2 + oz * b.thick / 2
        low = min(ay, cy) - COLLIDER_DEPTH
        top = max(ay, cy) + COLLIDER_HEIGHT
        yaw = math.degrees(math.atan2(cx - ax, cz - az))
        # a little longer than the piece, so the boxes of a bend overlap at its joints
        out.append(obj("%s%d" % (name, n), [surface({"type": "BoxCollider"}, BARRIER)], pos=(mx, (low + top) / 2, mz),
                       rot=(0, yaw, 0), scale=(b.thick, top - low, seg + b.thick * 0.5)))
    return out


def _end_block(chunks, frame, side, kind, end, towards, n):
    """A yellow and black block at the open end of a barrier, so the opening shows from afar."""
    b = BARRIERS[kind]
    x, y, z, i = end
    dx, dz = towards[0] - x, towards[2] - z
    length = math.hypot(dx, dz) or 1.0
    dx, dz = dx / length, dz / length
    nx, nz = frame.right[i % frame.n]
    ox, oz = nx * side, nz * side  # away from the track
    cx, cz = x + dx * 0.6 + ox * max(b.thick, 0.6) / 2, z + dz * 0.6 + oz * max(b.thick, 0.6) / 2
    yaw = math.degrees(math.atan2(dx, dz))
    m = chunks.of(i)
    for k, colour in enumerate((YELLOW, DARK, YELLOW, DARK)):
        _cuboid(m, (cx, y + 0.14 + k * 0.28, cz), (max(b.thick, 0.6) / 2 + 0.04, 0.14, 0.62), yaw, colour)
    return obj("End%d" % n, [surface({"type": "BoxCollider"}, BARRIER)], pos=(cx, y + COLLIDER_HEIGHT / 2 - 0.3, cz),
               rot=(0, yaw, 0), scale=(max(b.thick, 0.6) + 0.08, COLLIDER_HEIGHT + 0.6, 1.24))


def _straight(a, b, c, run):
    """True when the points of `run` all lie within 3 cm of the line from its first to `c`."""
    ax, _, az, _ = a
    cx, _, cz, _ = c
    dx, dz = cx - ax, cz - az
    length = math.hypot(dx, dz)
    if length < 1e-6:
        return True
    return all(abs((p[0] - ax) * dz - (p[2] - az) * dx) / length < 0.03 for p in run)


# ---- paint ---------------------------------------------------------------------------------------

def _kerbs(chunks, frame, look):
    """Red and white kerbs on the inside of every bend tighter than KERB_TURN and on the outside
    of the sharpest ones, lying on the track along its edge."""
    stripe = 1.5
    for side in (-1, 1):
        def wanted(i):
            b = frame.bend[i] * side  # > 0: this side is the inside
            near = max(abs(frame.bend[(i + k) % frame.n]) for k in (-2, -1, 0, 1, 2))
            if near < KERB_TURN:
                return None
            inside = max(frame.bend[(i + k) % frame.n] * side for k in (-2, -1, 0, 1, 2)) > 0
            return True if inside or near > 2 * KERB_TURN else None
        for _, run in _runs(frame, wanted):
            inner = _strip_points(frame, side, -KERB_WIDTH, look.lift + 0.03, run)
            outer = _strip_points(frame, side, 0.0, look.lift + 0.03, run)
            if len(inner) < 2 or len(outer) < 2:
                continue
            along = 0.0
            for k in range(min(len(inner), len(outer)) - 1):
                a, b = inner[k], inner[k + 1]
                c, d = outer[k + 1], outer[k]
                seg = math.hypot(d[0] - c[0], d[2] - c[2])
                pieces = max(1, int(round(seg / stripe)))
                for p in range(pieces):
                    t0, t1 = p / pieces, (p + 1) / pieces
                    colour = RED if int((along + seg * (t0 + t1) / 2) // stripe) % 2 == 0 else WHITE
                    q = [_mix(a, b, t0), _mix(a, b, t1), _mix(d, c, t1), _mix(d, c, t0)]
                    _flat(chunks.of(a[3]), q, colour, side)
                along += seg


def _mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def _flat(m, q, colour, side):
    """A quad lying on the track (q: inner start, inner end, outer end, outer start), facing up."""
    a, b, c, d = [p[:3] for p in q]
    if side > 0:
        _quad(m, a, b, c, d, colour)
    else:
        _quad(m, a, d, c, b, colour)


def _edge_lines(chunks, frame, look):
    """A painted line along each edge, inside the kerbs."""
    inset = KERB_WIDTH + 0.25
    for side in (-1, 1):
        inner = _strip_points(frame, side, -inset - 0.18, look.lift, list(range(frame.n + 1)))
        outer = _strip_points(frame, side, -inset, look.lift, list(range(frame.n + 1)))
        for k in range(min(len(inner), len(outer)) - 1):
            _flat(chunks.of(inner[k][3]), [inner[k], inner[k + 1], outer[k + 1], outer[k]], look.line_colour, side)


def _start_line(m, frame, look):
    """Chequered squares across the track at the line, two rows."""
    x, z = frame.centre[0]
    dx, dz = math.sin(math.radians(frame.heading(0))), math.cos(math.radians(frame.heading(0)))
    nx, nz = frame.right[0]
    w = frame.width[0]
    cells = max(8, int(w / 1.0))
    size = w / cells
    for row in range(2):
        for c in range(cells):
            colour = WHITE if (row + c) % 2 == 0 else DARK
            a0 = -w / 2 + c * size
            f0 = (row - 1) * size

            def p(across, ahead):
                px, pz = x + nx * across + dx * ahead, z + nz * across + dz * ahead
                return (px, frame.height(px, pz) + look.lift + 0.01, pz)
            _quad(m, p(a0, f0), p(a0, f0 + size), p(a0 + size, f0 + size), p(a0 + size, f0), colour)


def _grid_boxes(m, frame, look, grid, slots=8):
    """A white bracket at each grid slot: a bar in front of the car and a line down its side."""
    for slot in range(slots):
        back = grid["gridFront"] + grid["gridSpacing"] * slot
        side = -grid["gridSide"] if slot % 2 == 0 else grid["gridSide"]
        i, t = _station_at(frame, -back)
        x, z = _lerp2(frame.centre[i], frame.centre[(i + 1) % frame.n], t)
        nx, nz = frame.right[i]
        h = math.radians(frame.heading(i))
        dx, dz = math.sin(h), math.cos(h)
        cx, cz = x + nx * side, z + nz * side
        front = 2.6  # ahead of the slot's middle: just before the car's nose

        def p(across, ahead):
            px, pz = cx + nx * across + dx * ahead, cz + nz * across + dz * ahead
            return (px, frame.height(px, pz) + look.lift + 0.01, pz)
        _quad(m, p(-1.3, front), p(-1.3, front + 0.25), p(1.3, front + 0.25), p(1.3, front), WHITE)
        outer = 1.3 if side > 0 else -1.3
        lo, hi = (outer, outer + 0.2) if side > 0 else (outer - 0.2, outer)
        _quad(m, p(lo, front - 3.2), p(lo, front), p(hi, front), p(hi, front - 3.2), WHITE)


def _station_at(frame, distance):
    d = distance % frame.length
    for i in range(frame.n):
        leg = frame.leg(i)
        if d <= frame.distance[i] + leg:
            return i, (d - frame.distance[i]) / leg if leg else 0.0
    return frame.n - 1, 1.0


def _lerp2(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def _surface(chunks, frame, look):
    """The track's own surface between its edges, textured by the metre, just under the paint."""
    lift = look.lift * 0.6
    up = (0.0, 1.0, 0.0)
    for i in range(frame.n):
        if not look.paved(i, frame):
            continue
        corners = []
        for station, side in ((i, -1), (i + 1, -1), (i + 1, 1), (i, 1)):
            x, z = frame.edge(station, side)
            along = frame.distance[i] + (frame.leg(i) if station > i else 0.0)
            uv = (side * frame.width[station % frame.n] / 2 / SURFACE_TILE, along / SURFACE_TILE)
            corners.append(((x, frame.height(x, z) + lift, z), uv))
        by_place = dict(corners)
        m = chunks.of(i)
        m.quad(*[m.vertex(p, up, by_place[p]) for p in _facing([p for p, _ in corners], up)])


def _centre_line(chunks, frame, look, width=0.3):
    """A line down the middle of the paved stretches."""
    for i in range(frame.n):
        if not look.paved(i, frame):
            continue
        q = []
        for station in (i, i + 1):
            x, z = frame.centre[station % frame.n]
            nx, nz = frame.right[station % frame.n]
            q.append([(x + nx * s * width / 2, frame.height(x, z) + look.lift, z + nz * s * width / 2) for s in (-1, 1)])
        (l0, r0), (l1, r1) = q
        _quad(chunks.of(i), *_facing([l0, l1, r1, r0], (0.0, 1.0, 0.0)), colour=look.line_colour)


def _barrier_cones(chunks, frame, side, kind, pts, every=3.0):
    """Cones on the barrier's top wherever it runs round a corner."""
    b = BARRIERS[kind]
    top = max((h for _, h in b.profile), default=b.post_height)
    middle = (b.profile[0][0] + b.profile[-1][0]) / 2 if b.profile else 0.0
    along, next_cone = 0.0, 0.0
    for (ax, ay, az, _), (bx, by, bz, _), seg, (ox, oz), ai in _pieces(pts, side):
        near = max(abs(frame.bend[(ai + k) % frame.n]) for k in (-2, -1, 0, 1, 2))
        if near < KERB_TURN:
            along += seg
            next_cone = along
            continue
        while next_cone <= along + seg:
            t = (next_cone - along) / seg
            x, y, z = ax + (bx - ax) * t + ox * middle, ay + (by - ay) * t + top, az + (bz - az) * t + oz * middle
            _cone(chunks.of(ai), (x, y, z))
            next_cone += every
        along += seg


def _cone(m, base, height=0.7, radius=0.2, sides=8):
    """A traffic cone: orange with a white band, on a square foot."""
    x, y, z = base
    _cuboid(m, (x, y + 0.02, z), (radius + 0.07, 0.02, radius + 0.07), 0.0, DARK)
    bands = ((0.0, 0.35, ORANGE), (0.35, 0.55, WHITE), (0.55, 1.0, ORANGE))
    for lo, hi, colour in bands:
        r0, r1 = radius * (1 - lo * 0.85), radius * (1 - hi * 0.85)
        for k in range(sides):
            a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            p = [(x + math.sin(a) * rr, y + 0.04 + h * height, z + math.cos(a) * rr)
                 for a, rr, h in ((a0, r0, lo), (a1, r0, lo), (a1, r1, hi), (a0, r1, hi))]
            _quad(m, *_facing(p, (math.sin((a0 + a1) / 2), 0.3, math.cos((a0 + a1) / 2))), colour=colour)


# ---- arrow boards --------------------------------------------------------------------------------

def _arrow_boards(chunks, frame, look):
    """Two or three boards on the outside of each corner, square to the way in, their chevrons
    pointing the way the corner turns."""
    for apex, turn in frame.corners():
        side = -1 if turn > 0 else 1  # the outside of a right-hander is on the left
        direction = 1 if turn > 0 else -1
        count = 3 if abs(turn) > 70 else 2
        step = max(1, int(round(5.0 / (frame.length / frame.n))))
        for b in range(count):
            i = (apex - (count - 1 - b) * step - step) % frame.n
            out = look.gap(side, i, frame) + 1.3
            x, z = frame.edge(i, side, out)
            # facing the car coming in: square to the heading a little before the corner
            before = (apex - 3 * step) % frame.n
            yaw = frame.heading(before)
            _board(chunks.of(i), (x, frame.height(x, z), z), yaw, direction, look.arrow_colours)


def _board(m, base, yaw, direction, colours):
    """A 1.8 x 1.0 m board on two legs, 1.1 m up, its face towards the car coming along `yaw`."""
    back, fore = colours
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    bx, by, bz = base
    toward = (-s, 0.0, -c)

    def p(across, up, depth=0.0):
        # across: to the right of a driver facing yaw; depth: towards the driver
        return (bx + across * c - depth * s, by + up, bz - across * s - depth * c)

    def face(q, colour, front=True):
        _quad(m, *_facing(q, toward if front else (-toward[0], 0.0, -toward[2])), colour=colour)
    w, lo, hi = 0.9, 1.1, 2.1
    face([p(-w, lo), p(w, lo), p(w, hi), p(-w, hi)], back)
    face([p(-w, lo, -0.05), p(w, lo, -0.05), p(w, hi, -0.05), p(-w, hi, -0.05)], GREY, front=False)
    for leg in (-0.6, 0.6):
        face([p(leg - 0.05, 0, -0.06), p(leg + 0.05, 0, -0.06), p(leg + 0.05, lo, -0.06), p(leg - 0.05, lo, -0.06)],
             GREY)
    # chevrons: two arrow heads, each of two slanted bars meeting at the tip
    t = 0.09
    for centre in (-0.35, 0.35):
        tip, tail = centre * direction + 0.22 * direction, centre * direction - 0.22 * direction
        for (ax, ay), (bx2, by2) in (((tail, 1.95), (tip, 1.6)), ((tip, 1.6), (tail, 1.25))):
            face([p(ax - t, ay, 0.01), p(ax + t, ay, 0.01), p(bx2 + t, by2, 0.01), p(bx2 - t, by2, 0.01)], fore)


def _facing(q, toward):
    """The quad wound so that its normal points along `toward`."""
    a, b, _, d = q
    u = (b[0] - a[0], b[1] - a[1], b[2] - a[2])
    v = (d[0] - a[0], d[1] - a[1], d[2] - a[2])
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    if n[0] * toward[0] + n[1] * toward[1] + n[2] * toward[2] < 0:
        return [q[0], q[3], q[2], q[1]]
    return q


# ---- the whole dressing --------------------------------------------------------------------------

def dress(name, stations, look, grid=None):
    """The objects that mark circuit `stations` out: merged meshes per stretch and the barriers'
    colliders, under one object "Trackside"."""
    frame = Frame(stations, look.height)
    walls = Chunks(frame, ("main",))
    paint = Chunks(frame, ("main",))
    boards = Chunks(frame, ("main",))
    surface = Chunks(frame, ("main",))
    colliders = []
    for side in (-1, 1):
        def kind(i, side=side):
            return look.barrier(side, i, frame)
        for n, (k, run) in enumerate(_runs(frame, kind)):
            pts = _offset_points(frame, side, look, run)
            if len(pts) < 2:
                continue
            _barrier_mesh(walls, frame, side, k, pts)
            if look.cones:
                _barrier_cones(walls, frame, side, k, pts)
            # where the barrier stops for an opening, a block that shows it from afar
            ends = [(pts[0], pts[1], run[0] - 1), (pts[-1], pts[-2], run[-1])]
            for end, towards, beyond in ends:
                if len(run) <= frame.n and kind(beyond % frame.n) is None:
                    colliders.append(_end_block(walls, frame, side, k, end, towards, len(colliders)))
            colliders += _colliders("%s%s%d_" % ("Left" if side < 0 else "Right", k.capitalize(), n), pts, side, k,
                                    frame.height)
    if look.surface:
        _surface(surface, frame, look)
        if look.centre_line:
            _centre_line(paint, frame, look)
    if look.kerbs:
        _kerbs(paint, frame, look)
    if look.lines:
        _edge_lines(paint, frame, look)
    if look.start:
        _start_line(paint.of(0), frame, look)
        _grid_boxes(paint.of(0), frame, look, grid or circuit_data.GRID)
    if look.arrows:
        _arrow_boards(boards, frame, look)
    objects = []
    for label, chunks, material, shadows in (("Surface", surface, look.surface, False),
                                             ("Walls", walls, "TrackBarrier", True), ("Paint", paint, "TrackPaint", False),
                                             ("Boards", boards, "TrackBoard", True)):
        for k in sorted(chunks.meshes):
            m = chunks.meshes[k]
            # Faces share no vertices, so the normals the game works out are the faces' own.
            path = m.write_obj("%s/%s_%s%d.obj" % (MESH_DIR, name.lower(), label.lower(), k), digits=2)
            comps = mesh(path, material)
            if not shadows:
                comps[1]["castShadows"] = False
            objects.append(obj("%s%d" % (label, k), comps))
    objects.append(obj("Barriers", children=colliders))
    return obj("Trackside", children=objects + look.extra)


def _offset_points(frame, side, look, run):
    """The barrier's line: beyond the edge by the run-off `look.gap` gives at each station."""
    return _line_beyond(frame, side, lambda i: look.gap(side, i, frame), 0.0, run)
