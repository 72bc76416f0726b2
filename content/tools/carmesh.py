"""The shapes of the cars: bodies, glasshouses, lamps, wheels and the customisation parts.

Each body is lofted from cross-sections along its length: rounded sides, a crowned top, wheel
arches cut into the sides, rounded nose and tail. The glasshouse is a second loft on top, with
glass between the pillars. Everything a car needs in one material set goes into one mesh with
the parts BODY_PARTS, so a car body is one draw per part; wheels are shared unit meshes scaled
per car. cars.py places the meshes; every scene generator that imports it keeps the files fresh.

Units are metres; a car faces +Z with its wheels on the ground at y = 0 and x = 0 its middle.
"""
import functools
import math

from . import meshes
from .meshes import Mesh, lerp, smoothstep

# The order of a body mesh's material parts: cars.py gives the body's materials in this order.
BODY_PARTS = ("paint", "lamp", "glass", "trim", "dark", "chrome")
WHEEL_PARTS = ("main",)
MESH_DIR = "meshes/cars"

LENS_FRONT = (1.0, 0.97, 0.9)
LENS_REAR = (0.9, 0.06, 0.08)
LENS_INDICATOR = (1.0, 0.55, 0.1)

# The silhouette of each car, beyond its size in cars.CARS:
#   nose, deck: how far the bonnet and the boot fall below the shoulder at their ends
#   plan: how much the body narrows towards its ends (share of the half width)
#   tuck: how far the shoulder sits in from the widest point; crown: the top's rise in the middle
#   screen, rear: run of the windscreen and rear window along the car (metres)
#   roof: roof height above the shoulder; taper: roof width over the glasshouse's base width
#   flare: fenders swell over the wheels; pillar_b: a B pillar between the side windows
#   bed: a pickup's open bed behind the cab
STYLES = {
    "Kestrel": dict(kind="coupe", nose=0.14, deck=0.1, plan=0.2, tuck=0.05, crown=0.03, screen=0.8, rear=0.9,
                    roof=0.37, taper=0.72, flare=0.03, pillar_b=False, bed=False, nose_round=0.16),
    "Marlin": dict(kind="hatch", nose=0.16, deck=0.0, plan=0.2, tuck=0.05, crown=0.03, screen=0.62, rear=0.22,
                   roof=0.52, taper=0.8, flare=0.0, pillar_b=True, bed=False, nose_round=0.2),
    "Bison": dict(kind="pickup", nose=0.06, deck=0.0, plan=0.12, tuck=0.03, crown=0.02, screen=0.42, rear=0.08,
                  roof=0.6, taper=0.86, flare=0.05, pillar_b=True, bed=True, nose_round=0.1),
    "Comet": dict(kind="gt", nose=0.16, deck=0.06, plan=0.22, tuck=0.06, crown=0.035, screen=0.85, rear=1.1,
                  roof=0.35, taper=0.7, flare=0.07, pillar_b=False, bed=False, nose_round=0.18),
    "Vandal": dict(kind="rally", nose=0.14, deck=0.02, plan=0.18, tuck=0.05, crown=0.03, screen=0.6, rear=0.4,
                   roof=0.48, taper=0.8, flare=0.06, pillar_b=True, bed=False, nose_round=0.18),
    "Nimbus": dict(kind="hyper", nose=0.2, deck=0.02, plan=0.26, tuck=0.07, crown=0.04, screen=0.95, rear=0.6,
                   roof=0.34, taper=0.66, flare=0.09, pillar_b=False, bed=False, nose_round=0.22),
    "Halcyon": dict(kind="gt", nose=0.18, deck=0.08, plan=0.24, tuck=0.06, crown=0.035, screen=0.9, rear=1.0,
                    roof=0.34, taper=0.68, flare=0.08, pillar_b=False, bed=False, nose_round=0.2),
}


class BodyShape:
    """The lower body of car `c` as functions of z: half width, sill, shoulder, arches."""

    def __init__(self, c, style):
        self.c, self.s = c, style
        self.L, self.W = c.length, c.width
        self.top0 = c.ride + c.body_height
        self.axle = c.length * 0.32
        self.arch_r = c.wheel_radius + (0.07 if style["kind"] == "pickup" else 0.05)
        self.well_x = self.W / 2 - 0.34
        # The glasshouse: roof from r0 to r1 (rear to front), windows running down to the shoulder.
        roof_len = c.length * c.cabin.length
        roof_mid = c.length * c.cabin.offset
        self.roof_z = (roof_mid - roof_len / 2, roof_mid + roof_len / 2)
        self.cabin_z = (self.roof_z[0] - style["rear"], self.roof_z[1] + style["screen"])
        self.cabin_w = c.cabin.width

    def end_round(self, z):
        """0 along the body, rising to 1 round the nose and tail."""
        q = self.s["nose_round"] if z > 0 else self.s["nose_round"] * 0.8
        d = self.L / 2 - abs(z)
        if d >= q:
            return 0.0
        t = 1 - d / q
        return 1 - math.sqrt(max(0.0, 1 - t * t))

    def half_width(self, z):
        s = abs(2 * z / self.L)
        e = max(0.0, (s - 0.7) / 0.3)
        return self.W / 2 * (1 - self.s["plan"] * e * e) - 0.1 * self.end_round(z)

    def sill(self, z):
        s = 2 * z / self.L
        return self.c.ride + 0.06 * smoothstep(0.8, 1.0, abs(s)) + 0.1 * self.end_round(z)

    def arch(self, z):
        """The arch's height at z (None outside the arches)."""
        for axle in (self.axle, -self.axle):
            d = z - axle
            if abs(d) < self.arch_r:
                return self.c.wheel_radius + math.sqrt(self.arch_r * self.arch_r - d * d)
        return None

    def shoulder(self, z):
        top = self.top0
        front, rear = self.cabin_z[1], self.cabin_z[0]
        if z > front:
            t = (z - front) / max(self.L / 2 - front, 0.1)
            top -= self.s["nose"] * t ** 1.6
        elif z < rear:
            t = (rear - z) / max(self.L / 2 + rear, 0.1)
            top -= self.s["deck"] * t ** 1.6
        a = self.arch(z)
        if a is not None and self.s["flare"] > 0:
            top = max(top, a + self.s["flare"])
        return top - 0.14 * self.end_round(z)

    def section(self, z):
        """The outline at z, anticlockwise seen from the front, starting under the middle."""
        hw = self.half_width(z)
        bottom = self.sill(z)
        top = self.shoulder(z)
        tuck = self.s["tuck"]
        rt = min(0.09, (top - bottom) * 0.3)
        rb = 0.05
        a = self.arch(z)
        ceiling = bottom if a is None else min(max(bottom, a), top - rt - rb - 0.04)
        xi = min(self.well_x, hw - rb - 0.02)
        right = [(0.0, bottom), (xi * 0.5, bottom), (xi, bottom), (xi, ceiling), (hw - rb, ceiling)]
        for k in (1, 2):
            ang = math.radians(90 * k / 3)
            right.append((hw - rb + rb * math.sin(ang), ceiling + rb - rb * math.cos(ang)))
        y0, y1 = ceiling + rb, top - rt
        for k in range(3):
            t = k / 2
            right.append((hw - tuck * t * t, lerp(y0, y1, t)))
        xs = hw - tuck - rt
        for k in (1, 2, 3):
            ang = math.radians(90 * k / 4)
            right.append((xs + rt * math.cos(ang), y1 + rt * math.sin(ang)))
        crown = self.s["crown"]
        for k in range(3):
            x = xs * (1 - k / 3)
            right.append((x, top + crown * (1 - (x / xs) ** 2) if xs > 0 else top))
        right.append((0.0, top + crown))
        left = [(-x, y) for x, y in reversed(right[1:-1])]
        return right + left

    def top_at(self, x, z):
        """Height of the top surface at (x, z), for parts that sit on it."""
        hw = self.half_width(z)
        xs = max(hw - self.s["tuck"] - 0.09, 0.1)
        k = min(abs(x) / xs, 1.0)
        return self.shoulder(z) + self.s["crown"] * (1 - k * k)


def _z_samples(L, step, extra=(), fine=(), fine_step=0.065):
    """Rows along the car: every `step`, finer within the (start, end) spans of `fine` and near
    the rounded ends, and at each z of `extra`."""
    n = max(2, int(round(L / step)))
    zs = [-L / 2 + L * k / n for k in range(n + 1)]
    for a, b in fine:
        k = max(2, int(round((b - a) / fine_step)))
        zs += [a + (b - a) * i / k for i in range(k + 1)]
    # Finer near the rounded ends, so the nose and tail stay round.
    for end in (-L / 2, L / 2):
        for d in (0.015, 0.045, 0.1):
            zs.append(end + (d if end < 0 else -d))
    zs = sorted(set(round(z, 3) for z in zs + list(extra) if -L / 2 <= z <= L / 2))
    # Drop rows closer than a few millimetres to the one before: they only add thin faces.
    out = [zs[0]]
    for z in zs[1:]:
        if z - out[-1] > 0.008:
            out.append(z)
    return out


def build_body(c, style, coarse=False):
    """The body mesh of car `c`: lower body, glasshouse, lamps and trim. The coarse one (for
    shadows and the minimap) keeps the outline with far fewer rows and no small parts."""
    shape = BodyShape(c, style)
    m = Mesh(BODY_PARTS)
    arches = [(a - shape.arch_r - 0.05, a + shape.arch_r + 0.05) for a in (shape.axle, -shape.axle)]
    zs = _z_samples(c.length, 0.5, shape.cabin_z, fine=arches, fine_step=0.2) if coarse else \
        _z_samples(c.length, 0.25, shape.cabin_z, fine=arches, fine_step=0.09)
    rows = []
    for z in zs:
        rows.append([(x, y, z) for x, y in shape.section(z)])

    def lower(i, j, centre, normal):
        x, y, z = centre
        bottom = shape.sill(z)
        # Wheel wells and the sills read as black plastic; the underside too.
        if normal[1] < -0.6 or y < bottom + 0.07:
            return "dark"
        if abs(x) < shape.well_x + 0.02 and shape.arch(z) is not None and y < shape.arch(z) + 0.01 and normal[1] < 0.2:
            return "dark"
        return "paint"
    m.grid(rows, part="paint", part_of=lower)
    m.fan(rows[0], (0.0, sum(p[1] for p in rows[0]) / len(rows[0]), zs[0]), (0.0, 0.0, -1.0), "paint")
    m.fan(rows[-1], (0.0, sum(p[1] for p in rows[-1]) / len(rows[-1]), zs[-1]), (0.0, 0.0, 1.0), "paint")

    build_glasshouse(m, c, style, shape, coarse)
    if not coarse:
        build_lamps(m, c, style, shape)
        build_trim(m, c, style, shape)
    return m, shape


def build_glasshouse(m, c, style, shape, coarse=False):
    z0, z3 = shape.cabin_z
    if style["bed"]:
        z0 = shape.roof_z[0] - 0.06
    r0, r1 = shape.roof_z
    roof = style["roof"]
    step, fine = (0.5, 0.22) if coarse else (0.16, 0.09)
    zs = [z for z in _z_samples(c.length, step, (z0, r0, r1, z3), fine=[(z0, r0), (r1, z3)], fine_step=fine)
          if z0 <= z <= z3]

    def height(z):
        if z >= r1:
            t = (z3 - z) / max(z3 - r1, 0.01)
            return roof * math.sin(t * math.pi / 2) ** 0.8
        if z <= r0:
            t = (z - z0) / max(r0 - z0, 0.01)
            return roof * (math.sin(t * math.pi / 2) ** 0.7 if style["rear"] > 0.3 else min(1.0, t * 1.4) ** 0.5)
        return roof + 0.02 * math.sin(math.pi * (z - r0) / max(r1 - r0, 0.01))

    side_n, corner_n, roof_n = 4, 3, 4
    rows = []
    for z in zs:
        hw = shape.half_width(z) - style["tuck"] - 0.02
        base_w = min(hw - 0.01, c.width / 2 * shape.cabin_w * 1.05)
        base = shape.top_at(base_w, z) - 0.01
        h = height(z)
        top_w = base_w * style["taper"]
        rr = min(0.07, h * 0.4)
        right = []
        for k in range(side_n + 1):
            t = k / side_n
            right.append((lerp(base_w, top_w, t), base + (h - rr) * t))
        for k in range(1, corner_n + 1):
            ang = math.radians(90 * k / corner_n)
            right.append((top_w - rr + rr * math.cos(ang), base + h - rr + rr * math.sin(ang)))
        xr = top_w - rr
        for k in range(1, roof_n + 1):
            x = xr * (1 - k / roof_n)
            right.append((x, base + h + 0.025 * (1 - (x / xr) ** 2) if xr > 0 else base + h))
        left = [(-x, y) for x, y in reversed(right[:-1])]
        # Anticlockwise seen from the front: right side up, over the roof, down the left.
        rows.append([(x, y, z) for x, y in right + left])

    # Faces k and count - 2 - k mirror each other: the side bands, then the roof between the corners.
    count = len(rows[0])
    side_cols = set(range(1, side_n)) | {count - 2 - k for k in range(1, side_n)}
    roof_cols = range(side_n + corner_n, count - 1 - side_n - corner_n)
    b_mid = (r0 + r1) / 2 - 0.05

    def glass(i, j, centre, normal):
        x, y, z = centre
        h = height(z)
        if j in side_cols:
            if z < z0 + 0.12 or z > z3 - 0.18 or h < 0.16:
                return "paint"
            if style["pillar_b"] and abs(z - b_mid) < 0.05:
                return "paint"
            if not style["bed"] and z < r0 - (0.05 if style["rear"] < 0.3 else 0.25):
                return "paint"  # C pillar
            return "glass"
        if j in roof_cols and j not in (roof_cols.start, roof_cols.stop - 1):
            if normal[2] > 0.25 and h > 0.03 and z > r1 - 0.02:
                return "glass"
            if normal[2] < -0.2 and h > 0.03 and z < r0 + 0.02:
                return "glass"
        return "paint"
    m.grid(rows, part="paint", part_of=glass)
    if style["bed"]:
        # The cab's back wall, flat down to the bed.
        ring = rows[0]
        m.fan(ring, (0.0, sum(p[1] for p in ring) / len(ring), ring[0][2]), (0.0, 0.0, -1.0), "paint")


def inside(outline, x, y):
    """Whether (x, y) lies inside the closed outline."""
    hit = False
    n = len(outline)
    for k in range(n):
        (x0, y0), (x1, y1) = outline[k], outline[(k + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def surface_z(shape, x, y, front):
    """Where a line along Z through (x, y) leaves the body at its nose (or tail)."""
    end = shape.L / 2 if front else -shape.L / 2
    inner = end - (0.6 if front else -0.6)
    if not inside(shape.section(inner), x, y):
        return None
    lo, hi = inner, end
    for _ in range(22):
        mid = (lo + hi) / 2
        if inside(shape.section(mid), x, y):
            lo = mid
        else:
            hi = mid
    return lo


def lens(m, shape, centre, size, front, color, squareness=4.0, rings=2, around=12):
    """A lamp lens laid on the body's nose or tail: a rounded rectangle following the surface."""
    cx, cy = centre
    a, b = size[0] / 2, size[1] / 2
    e = 2.0 / squareness
    lift = 0.014 if front else -0.014

    def at(r, k):
        t = 2 * math.pi * k / around
        ct, st = math.cos(t), math.sin(t)
        # Where the outline runs off the body, it is drawn in towards the middle to the edge.
        for shrink in (1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.0):
            x = cx + a * r * shrink * math.copysign(abs(ct) ** e, ct)
            y = cy + b * r * shrink * math.copysign(abs(st) ** e, st)
            z = surface_z(shape, x, y, front)
            if z is not None:
                return (x, y, z + lift)
        return (cx, cy, (shape.L / 2 - 0.1 if front else -shape.L / 2 + 0.1))
    rows = [[at(r / rings, k) for k in range(around)] for r in range(1, rings + 1)]
    if front:  # the rings run anticlockwise seen from the front: turn them to face forwards
        rows = [list(reversed(r)) for r in rows]
    m.grid(rows, part="lamp", closed=True, color=lambda i, j, p: color)
    middle = at(0.0, 0)
    # The middle of the lens, a touch proud of its rim, so the lens bulges a little.
    m.fan(rows[0], (middle[0], middle[1], middle[2] + lift * 0.5), (0.0, 0.0, 1.0 if front else -1.0), "lamp", color)


def build_lamps(m, c, style, shape):
    kind = style["kind"]
    L = c.length
    # Headlights just under the bonnet's edge, as wide as the car's character asks.
    zf = L / 2 - 0.1
    hw = shape.half_width(zf)
    top = shape.shoulder(L / 2 - 0.12)
    sizes = {"coupe": (0.36, 0.1, 5), "gt": (0.4, 0.09, 6), "hyper": (0.44, 0.07, 8), "hatch": (0.3, 0.16, 3),
             "rally": (0.26, 0.18, 2.4), "pickup": (0.32, 0.2, 4)}
    w, h, sq = sizes[kind]
    for side in (-1, 1):
        x = side * (hw - w / 2 - 0.1)
        lens(m, shape, (x, top - h / 2 - 0.07), (w, h), True, LENS_FRONT, sq)
        if kind == "rally":
            # Round spot lamps in the grille.
            lens(m, shape, (side * 0.26, (shape.sill(zf) + top) / 2 - 0.02), (0.16, 0.16), True, LENS_FRONT, 2.0)
    # Tail lamps, red, with an amber indicator beside them.
    zr = -L / 2 + 0.1
    hwr = shape.half_width(zr)
    topr = shape.shoulder(-L / 2 + 0.12)
    tails = {"coupe": (0.46, 0.11), "gt": (0.4, 0.12), "hyper": (0.62, 0.07), "hatch": (0.22, 0.26),
             "rally": (0.28, 0.18), "pickup": (0.18, 0.3)}
    wr, hr = tails[kind]
    for side in (-1, 1):
        xr = side * (hwr - wr / 2 - 0.1)
        yr = topr - hr / 2 - 0.07
        lens(m, shape, (xr, yr), (wr, hr), False, LENS_REAR, 5)
        lens(m, shape, (side * (hwr - 0.06), yr), (0.05, hr * 0.8), False, LENS_INDICATOR, 5)


def build_trim(m, c, style, shape):
    L, kind = c.length, style["kind"]
    # Bumpers in the trim colour across the nose and the tail.
    for z, sign in ((L / 2, 1), (-L / 2, -1)):
        zb = z - sign * 0.08
        hw = shape.half_width(zb) - 0.02
        y = shape.sill(zb) + 0.1
        meshes.box(m, (0.0, y, z - sign * 0.045), (hw * 2, 0.15, 0.14), bevel=0.035, part="trim")
    # A dark grille between the headlights.
    zf = L / 2 - 0.02
    yg = (shape.sill(zf) + shape.shoulder(zf)) / 2 + 0.02
    gw = shape.half_width(zf) * (0.8 if kind != "pickup" else 1.1)
    meshes.box(m, (0.0, yg, zf - 0.01), (gw, 0.12 if kind != "pickup" else 0.22, 0.1), bevel=0.03, part="dark")
    if kind == "pickup":
        meshes.box(m, (0.0, yg, zf + 0.005), (gw * 0.9, 0.03, 0.1), bevel=0.01, part="chrome")
    # Door mirrors on stalks at the front of the side windows.
    zm = shape.cabin_z[1] - style["screen"] * 0.85
    for side in (-1, 1):
        hw = shape.half_width(zm) - style["tuck"]
        y = shape.shoulder(zm) + 0.1
        meshes.box(m, (side * (hw + 0.07), y, zm), (0.1, 0.08, 0.14), bevel=0.03, part="paint", steps=1)
        meshes.block(m, (side * (hw + 0.02), y - 0.03, zm), (0.06, 0.03, 0.05), part="dark")
    # Door lines: a dark seam down each side between the arches.
    # Exhaust tips under the tail.
    for side in ((-1, 1) if kind in ("gt", "hyper", "coupe") else (1,)):
        x = side * 0.3 * c.width
        meshes.tube(m, [(x, c.ride + 0.06, -L / 2 + 0.1), (x, c.ride + 0.06, -L / 2 - 0.03)], 0.035, sides=8,
                    part="chrome")


# ---- wheels --------------------------------------------------------------------------------------

RIM_SHARE = 0.66  # rim radius over tyre radius
TYRE_TREAD = (0.2, 0.2, 0.2)  # vertex colours of the tyre: the CarTyre material is white
TYRE_WALL = (0.13, 0.13, 0.13)


def build_tyre(segments=20):
    """A unit tyre: radius 1, width 1 along X, its middle at the origin, open where the rim sits."""
    m = Mesh(WHEEL_PARTS)
    r_in = RIM_SHARE
    # From the outer lip round the tread to the inner lip: (radius, x).
    prof = [(r_in, 0.4), (0.84, 0.49), (0.95, 0.48), (1.0, 0.36), (1.0, 0.0),
            (1.0, -0.36), (0.95, -0.48), (0.84, -0.49), (r_in, -0.4)]
    # Runs from +x to -x over the outside, so it faces out; darker on the sidewalls than the tread.
    tread, wall = TYRE_TREAD, TYRE_WALL
    colors = [wall, wall, (0.16, 0.16, 0.16), tread, tread, tread, (0.16, 0.16, 0.16), wall, wall]
    meshes.lathe(m, list(reversed(prof)), segments, color=list(reversed(colors)))
    return m


def build_rim(style):
    """A unit rim facing +X (the car's right): barrel, lip and spokes; radius RIM_SHARE."""
    m = Mesh(WHEEL_PARTS)
    r = RIM_SHARE
    face = 0.4
    # The barrel inside the tyre and the lip at the face.
    prof = [(r * 0.96, -0.38), (r * 0.96, face - 0.08), (r, face - 0.04), (r * 1.01, face), (r * 0.93, face + 0.01),
            (r * 0.88, face - 0.03)]
    meshes.lathe(m, prof, 20)
    hub_r = r * 0.22
    # The hub with a cap.
    meshes.lathe(m, [(hub_r, face - 0.1), (hub_r, face), (hub_r * 0.7, face + 0.04), (0.001, face + 0.05)], 16)
    kind, count = style
    for k in range(count):
        a = 2 * math.pi * k / count
        ca, sa = math.cos(a), math.sin(a)
        if kind == "dish":
            continue
        width = 0.12 if kind == "spokes" else 0.05
        depth = 0.07
        length = r * 0.88 - hub_r + 0.02
        mid = hub_r + length / 2 - 0.01
        t = meshes.moved(offset=(face - 0.06, mid * ca, mid * sa), pitch=math.degrees(a) - 90)
        part = Mesh(WHEEL_PARTS)
        meshes.block(part, (0.0, 0.0, 0.0), (depth, width, length))
        m.append(part, lambda p, t=t: t(p))
    if kind == "dish":
        # A flat face with round holes suggested by darker rings.
        disc = [(hub_r, face + 0.0), (r * 0.5, face - 0.01), (r * 0.55, face - 0.03), (r * 0.62, face - 0.03),
                (r * 0.88, face - 0.02)]
        cols = [(1, 1, 1), (1, 1, 1), (0.35, 0.35, 0.35), (0.35, 0.35, 0.35), (1, 1, 1)]
        meshes.lathe(m, list(reversed(disc)), 32, color=list(reversed(cols)))
    return m


RIM_STYLES = [("spokes", 5), ("mesh", 10), ("dish", 0)]


def build_coarse_rim():
    m = Mesh(WHEEL_PARTS)
    r = RIM_SHARE
    meshes.lathe(m, [(r, 0.36), (r * 0.5, 0.4), (0.001, 0.42)], 10)
    return m


@functools.lru_cache(maxsize=None)
def wheel_paths():
    """Writes the shared wheel meshes (and their coarse stand-ins); returns the tyre's and each
    rim style's file."""
    tyre = build_tyre().write_obj("%s/tyre.obj" % MESH_DIR)
    build_tyre(10).write_obj("%s/tyre.coarse.obj" % MESH_DIR)
    rims = []
    for s in RIM_STYLES:
        rims.append(build_rim(s).write_obj("%s/rim_%s.obj" % (MESH_DIR, s[0])))
        build_coarse_rim().write_obj("%s/rim_%s.coarse.obj" % (MESH_DIR, s[0]))
    return tyre, rims


# ---- details and the customisation parts ---------------------------------------------------------

DETAIL_PARTS = ("paint", "trim", "chrome", "dark")


def spoiler_wing(m, c, shape, height, chord, span_share, part="trim", posts=True, z=None):
    """A rear wing on two posts, with end plates."""
    z = -c.length / 2 + chord / 2 + 0.08 if z is None else z
    base = shape.top_at(0.0, z)
    span = c.width * span_share
    meshes.box(m, (0.0, base + height, z), (span, 0.05, chord), bevel=0.02, part=part)
    for side in (-1, 1):
        meshes.box(m, (side * span / 2, base + height - 0.02, z), (0.03, 0.14, chord * 1.1), bevel=0.01, part=part)
        if posts:
            post_h = height
            meshes.box(m, (side * span * 0.32, base + post_h / 2, z), (0.04, post_h, chord * 0.35), bevel=0.012,
                       part=part)


def build_own_spoiler(c, shape):
    """The car's own rear wing (cars.Car.extras "spoiler"), which a tuned spoiler replaces."""
    if "spoiler" not in c.extras:
        return None
    m = Mesh(DETAIL_PARTS)
    spoiler_wing(m, c, shape, 0.22, 0.26, 0.86)
    return m


def build_details(c, style, shape):
    """The car's own add-ons (cars.Car.extras): one mesh with the parts DETAIL_PARTS, or None."""
    m = Mesh(DETAIL_PARTS)
    L, W = c.length, c.width
    ex = c.extras
    if "stripe" in ex:
        # Two stripes over the bonnet, following its curve.
        z0, z1 = shape.cabin_z[1] + 0.02, L / 2 - 0.12
        zs = [lerp(z0, z1, k / 12) for k in range(13)]
        for x0 in (-0.16, 0.06):
            rows = [[(x, shape.top_at(x, z) + 0.004, z) for x in (x0, x0 + 0.1)] for z in zs]
            m.grid(rows, part="trim")
    if "roofbar" in ex:
        r0, r1 = shape.roof_z
        y = shape.top_at(0.0, (r0 + r1) / 2) + style["roof"] + 0.07
        half = W / 2 * shape.cabin_w * style["taper"] * 0.8
        for side in (-1, 1):
            x = side * half
            meshes.tube(m, [(x, y - 0.06, r0 + 0.05), (x, y, r0 + 0.12), (x, y, r1 - 0.12), (x, y - 0.06, r1 - 0.05)],
                        0.022, sides=6, part="chrome")
        for z in (r0 + 0.25, r1 - 0.25):
            meshes.tube(m, [(-half, y, z), (half, y, z)], 0.018, sides=6, part="chrome")
    if "bullbar" in ex:
        zf = L / 2 + 0.12
        yb = c.ride + 0.1
        top = c.ride + 0.55
        for side in (-1, 1):
            x = side * W * 0.3
            meshes.tube(m, [(x, yb, zf - 0.1), (x, top - 0.05, zf), (x * 0.6, top, zf + 0.02)], 0.035, part="chrome")
        meshes.tube(m, [(-W * 0.18, top, zf + 0.02), (W * 0.18, top, zf + 0.02)], 0.035, part="chrome")
        meshes.tube(m, [(-W * 0.3, c.ride + 0.3, zf), (W * 0.3, c.ride + 0.3, zf)], 0.03, part="chrome")
    if "scoop" in ex:
        z = shape.cabin_z[1] + (L / 2 - shape.cabin_z[1]) * 0.4
        y = shape.top_at(0.0, z)
        meshes.box(m, (0.0, y + 0.03, z), (W * 0.26, 0.08, 0.5), bevel=0.035, part="trim")
        meshes.box(m, (0.0, y + 0.04, z + 0.23), (W * 0.2, 0.05, 0.06), bevel=0.015, part="dark")
    if "fins" in ex:
        # Low fins running back along the rear fenders.
        for side in (-1, 1):
            zs = [lerp(shape.roof_z[0] - 0.2, -L / 2 + 0.25, k / 8) for k in range(9)]
            rows = []
            for k, z in enumerate(zs):
                x = side * (shape.half_width(z) - shape.s["tuck"] - 0.22)
                y = shape.top_at(x, z) - 0.01
                h = 0.04 + 0.14 * math.sin(math.pi * k / 8) ** 0.6
                rows.append([(x - 0.025, y, z), (x - 0.012, y + h, z), (x + 0.012, y + h, z), (x + 0.025, y, z)])
            m.grid(rows if side > 0 else [list(reversed(r)) for r in rows], part="paint")
    if style["kind"] == "rally":
        # Mud flaps behind the wheels.
        axle, track = c.length * 0.32, W / 2 - 0.1
        for side in (-1, 1):
            for a in (axle, -axle):
                meshes.box(m, (side * track, c.ride + 0.05, a - c.wheel_radius - 0.1), (0.26, 0.3, 0.02), bevel=0.006,
                           part="dark")
    if style["bed"]:
        build_bed(m, c, shape)
    return m if any(m.triangles.values()) else None


def build_bed(m, c, shape):
    """A pickup's open bed: walls round a dark floor behind the cab."""
    z1 = shape.roof_z[0] - 0.1
    z0 = -c.length / 2 + 0.06
    wall_h = 0.26
    for side in (-1, 1):
        zs = (z0 + z1) / 2
        hw = shape.half_width(zs) - shape.s["tuck"] - 0.05
        base = shape.top_at(hw, zs)
        meshes.box(m, (side * hw, base + wall_h / 2, zs), (0.08, wall_h, z1 - z0), bevel=0.025, part="paint")
    hw = shape.half_width(z0) - shape.s["tuck"] - 0.05
    meshes.box(m, (0.0, shape.top_at(0.0, z0) + wall_h / 2, z0 + 0.04), (hw * 2, wall_h, 0.08), bevel=0.025,
               part="paint")
    meshes.box(m, (0.0, shape.top_at(0.0, z1) + wall_h / 2, z1), (hw * 2, wall_h, 0.06), bevel=0.02, part="paint")
    meshes.box(m, (0.0, shape.top_at(0.0, (z0 + z1) / 2) + 0.01, (z0 + z1) / 2), (hw * 2 - 0.06, 0.02, z1 - z0 - 0.1),
               bevel=0.005, part="dark")


@functools.lru_cache(maxsize=None)
def car_paths(c):
    """Writes car `c`'s meshes; returns their files: "body" and, when it has add-ons, "details"."""
    style = STYLES[c.name]
    body, shape = build_body(c, style)
    out = {"body": body.write_obj("%s/%s_body.obj" % (MESH_DIR, c.name.lower()))}
    build_body(c, style, coarse=True)[0].write_obj("%s/%s_body.coarse.obj" % (MESH_DIR, c.name.lower()))
    details = build_details(c, style, shape)
    if details:
        out["details"] = details.write_obj("%s/%s_details.obj" % (MESH_DIR, c.name.lower()))
    spoiler = build_own_spoiler(c, shape)
    if spoiler:
        out["spoiler"] = spoiler.write_obj("%s/%s_spoiler.obj" % (MESH_DIR, c.name.lower()))
    return out


def shape_of(c):
    return BodyShape(c, STYLES[c.name])


def build_kit(c, shape, k):
    """Body kit k: 0 a front lip, 1 side skirts, 2 wide arches with a splitter."""
    m = Mesh(DETAIL_PARTS)
    L = c.length
    zf = L / 2 - 0.06
    if k == 0:
        hw = shape.half_width(zf) - 0.04
        meshes.box(m, (0.0, shape.sill(zf) + 0.01, zf + 0.04), (hw * 2, 0.04, 0.12), bevel=0.015, part="dark")
    elif k == 1:
        axle = L * 0.32
        z0, z1 = -axle + shape.arch_r + 0.04, axle - shape.arch_r - 0.04
        for side in (-1, 1):
            rows = []
            for t in range(9):
                z = lerp(z0, z1, t / 8)
                x = side * shape.half_width(z)
                y = shape.sill(z)
                rows.append([(x * 0.92, y - 0.02, z), (x + side * 0.035, y - 0.01, z), (x + side * 0.04, y + 0.1, z),
                             (x, y + 0.14, z)])
            m.grid(rows if side < 0 else [list(reversed(r)) for r in rows], part="paint")
    else:
        axle = L * 0.32
        for a in (axle, -axle):
            for side in (-1, 1):
                # A flare following the arch: a band standing off the body round its top half.
                rows = []
                for t in range(13):
                    ang = math.pi * t / 12
                    z = a + math.cos(ang) * (shape.arch_r + 0.04)
                    y = c.wheel_radius + math.sin(ang) * (shape.arch_r + 0.04)
                    x = side * shape.half_width(z)
                    rows.append([(x - side * 0.02, y + 0.09, z), (x + side * 0.07, y + 0.03, z),
                                 (x + side * 0.07, y - 0.02, z), (x - side * 0.01, y - 0.03, z)])
                m.grid(rows if side > 0 else [list(reversed(r)) for r in rows], part="paint")
        hw = shape.half_width(zf) - 0.02
        meshes.box(m, (0.0, shape.sill(zf) - 0.01, zf + 0.08), (hw * 2 + 0.06, 0.04, 0.26), bevel=0.01, part="dark")
    return m


def build_spoiler(c, shape, k):
    """Spoiler k: 0 a lip on the tail, 1 a low wing, 2 a tall wing on posts."""
    m = Mesh(DETAIL_PARTS)
    L = c.length
    if k == 0:
        z = -L / 2 + 0.1
        rows = []
        for t in range(9):
            x = lerp(-1, 1, t / 8) * (shape.half_width(z) - 0.12)
            y = shape.top_at(x, z)
            rows.append([(x, y + 0.004, z + 0.08), (x, y + 0.06, z - 0.02), (x, y + 0.04, z - 0.07), (x, y + 0.004, z - 0.06)])
        m.grid(rows, part="trim")
    elif k == 1:
        spoiler_wing(m, c, shape, 0.1, 0.22, 0.8, part="paint")
    else:
        spoiler_wing(m, c, shape, 0.34, 0.34, 0.94)
    return m


@functools.lru_cache(maxsize=None)
def tuning_paths(c, kits=3, spoilers=3):
    """Writes car `c`'s body kits and spoilers; returns their files in order."""
    shape = shape_of(c)
    name = c.name.lower()
    return ([build_kit(c, shape, k).write_obj("%s/%s_kit%d.obj" % (MESH_DIR, name, k)) for k in range(kits)],
            [build_spoiler(c, shape, k).write_obj("%s/%s_spoiler%d.obj" % (MESH_DIR, name, k)) for k in range(spoilers)])


def front_view(c):
    """Where the front camera rides: above the bonnet ahead of the windscreen, so the car's own
    cab stays behind it."""
    shape = shape_of(c)
    z = shape.cabin_z[1] + 0.3 * (c.length / 2 - shape.cabin_z[1])
    return (0.0, round(shape.top_at(0.0, z) + 0.45, 3), round(z, 3))
