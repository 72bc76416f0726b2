"""Triangle meshes built in code and written as OBJ files for the game's MeshFilter.

A Mesh holds vertices (position, normal, texture coordinate, colour) and triangles sorted into
named material parts. The game gives a MeshRenderer's materials to the parts in the order the
part names are listed in `Mesh(parts=[...])`, so every mesh of one kind lists the same parts even
when some stay empty. Colours tint the material (white leaves it as it is).

Shapes come from a few builders: `grid` (a surface through rows of points: lofts, lathes, height
fields), `box` (a box with bevelled edges), `lathe` (a profile turned round an axis), `tube` (a
round bar along a path). Smooth normals are averaged over the faces that share a vertex; a
builder keeps an edge hard by not sharing its vertices.

Files are written only when their text changes (output.py), so generators can run often and git
stays quiet.
"""
import math

from . import output


# ---- small vector helpers ----------------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0))) if e1 != e0 else (1.0 if x >= e1 else 0.0)
    return t * t * (3 - 2 * t)


WHITE = (1.0, 1.0, 1.0)


class Mesh:
    def __init__(self, parts=("main",)):
        self.parts = list(parts)
        self.positions = []
        self.normals = []
        self.uvs = []
        self.colors = []
        self.triangles = {p: [] for p in self.parts}

    # ---- raw building ----

    def vertex(self, p, n=None, uv=(0.0, 0.0), color=WHITE):
        self.positions.append(tuple(p))
        self.normals.append(n)
        self.uvs.append(tuple(uv))
        self.colors.append(tuple(color))
        return len(self.positions) - 1

    def triangle(self, a, b, c, part=None):
        self.triangles[part or self.parts[0]].append((a, b, c))

    def quad(self, a, b, c, d, part=None):
        """Corners in order round the face; front faces wind so cross(b - a, c - a) points out."""
        self.triangle(a, b, c, part)
        self.triangle(a, c, d, part)

    def face_normal(self, t):
        a, b, c = (self.positions[i] for i in t)
        return cross(sub(b, a), sub(c, a))

    def smooth(self, first=0):
        """Normals for vertices from `first` on that have none: the area-weighted mean of their faces."""
        sums = {}
        for tris in self.triangles.values():
            for t in tris:
                if max(t) < first:
                    continue
                n = self.face_normal(t)
                for i in t:
                    if i >= first and self.normals[i] is None:
                        s = sums.get(i, (0.0, 0.0, 0.0))
                        sums[i] = add(s, n)
        for i, s in sums.items():
            self.normals[i] = normalize(s)

    def append(self, other, transform=None, part_map=None):
        """Adds `other`'s triangles, moved by `transform` (a function of a point; normals follow
        by finite difference), into the parts of the same name (or `part_map[name]`)."""
        base = len(self.positions)
        for p, n, uv, c in zip(other.positions, other.normals, other.uvs, other.colors):
            if transform:
                q = transform(p)
                if n is not None:
                    e = 1e-3
                    tip = transform(add(p, mul(n, e)))
                    n = normalize(sub(tip, q))
                p = q
            self.vertex(p, n, uv, c)
        flip = transform is not None and _mirrors(transform)
        for name, tris in other.triangles.items():
            target = (part_map or {}).get(name, name)
            for a, b, c in tris:
                if flip:
                    b, c = c, b
                self.triangle(base + a, base + b, base + c, target)

    # ---- builders ----

    def grid(self, rows, part=None, color=None, uv=None, closed=False, part_of=None):
        """A surface through `rows` (lists of points, all the same length), shared vertices so the
        shading is smooth across it. `color(i, j, p)` and `uv(i, j, p)` give per-vertex values;
        `part_of(i, j, centre, normal)` may send a face to another part. `closed` joins the last
        point of each row to its first. Faces wind from row i to row i + 1 and point j to j + 1."""
        first = len(self.positions)
        n = len(rows[0])
        index = []
        for i, row in enumerate(rows):
            index.append([self.vertex(p, None, uv(i, j, p) if uv else (0.0, 0.0),
                                      color(i, j, p) if color else WHITE) for j, p in enumerate(row)])
        cols = n if closed else n - 1
        for i in range(len(rows) - 1):
            for j in range(cols):
                j1 = (j + 1) % n
                a, b, c, d = index[i][j], index[i][j1], index[i + 1][j1], index[i + 1][j]
                target = part
                if part_of:
                    pts = [self.positions[k] for k in (a, b, c, d)]
                    centre = mul(add(add(pts[0], pts[1]), add(pts[2], pts[3])), 0.25)
                    normal = normalize(cross(sub(pts[2], pts[0]), sub(pts[3], pts[1])))
                    target = part_of(i, j, centre, normal) or part
                self.quad(a, b, c, d, target)
        self.smooth(first)
        return index

    def fan(self, ring, centre, normal, part=None, color=WHITE):
        """A flat cap: triangles from `centre` to each edge of the closed `ring`, facing `normal`."""
        c = self.vertex(centre, normal, (0.5, 0.5), color)
        idx = [self.vertex(p, normal, (0.0, 0.0), color) for p in ring]
        for k in range(len(idx)):
            a, b = idx[k], idx[(k + 1) % len(idx)]
            if dot(cross(sub(ring[k], centre), sub(ring[(k + 1) % len(ring)], centre)), normal) >= 0:
                self.triangle(c, a, b, part)
            else:
                self.triangle(c, b, a, part)

    def write_obj(self, path, normals=False, digits=3):
        """Writes the mesh to content/`path` unless the file already holds the same text.

        Normals are left out unless asked for: the game averages them over the faces that share a
        vertex, as `smooth` does, so they come out the same and the file stays small (a mesh cut
        in pieces needs them, or the seams would show). Texture coordinates are written only
        when some vertex has them. Positions keep `digits` decimals."""
        lines = ["# generated by content/tools; do not edit"]
        for p, c in zip(self.positions, self.colors):
            coords = " ".join(_num(v, digits) for v in p)
            if c != WHITE:
                coords += " " + " ".join(_num(v, 2) for v in c)
            lines.append("v " + coords)
        with_uv = any(t != (0.0, 0.0) for t in self.uvs)
        if with_uv:
            lines += ["vt " + " ".join(_num(v, 3) for v in t) for t in self.uvs]
        if normals:
            lines += ["vn " + " ".join(_num(v, 2) for v in (n or (0.0, 1.0, 0.0))) for n in self.normals]
        corner = {(False, False): "%d", (True, False): "%d/%d", (False, True): "%d//%d", (True, True): "%d/%d/%d"}[
            (with_uv, normals)]
        repeat = 1 + with_uv + normals
        for part in self.parts:
            lines.append("usemtl " + part)
            for t in self.triangles[part]:
                lines.append("f " + " ".join(corner % ((i + 1,) * repeat) for i in t))
        return output.write_text(path, "\n".join(lines) + "\n")

    def vertex_count(self):
        return len(self.positions)


def _num(v, digits):
    text = "%.*f" % (digits, v)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _mirrors(transform):
    o = transform((0.0, 0.0, 0.0))
    x = sub(transform((1.0, 0.0, 0.0)), o)
    y = sub(transform((0.0, 1.0, 0.0)), o)
    z = sub(transform((0.0, 0.0, 1.0)), o)
    return dot(cross(x, y), z) < 0


def moved(offset=(0.0, 0.0, 0.0), scale=(1.0, 1.0, 1.0), yaw=0.0, pitch=0.0, roll=0.0):
    """A transform: scale, then roll about Z, pitch about X, yaw about Y (degrees), then move."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))

    def f(p):
        x, y, z = p[0] * scale[0], p[1] * scale[1], p[2] * scale[2]
        x, y = x * cr - y * sr, x * sr + y * cr
        y, z = y * cp - z * sp, y * sp + z * cp
        x, z = x * cy + z * sy, -x * sy + z * cy
        return (x + offset[0], y + offset[1], z + offset[2])
    return f


# ---- shapes ------------------------------------------------------------------------------------

def rounded_rect(hw, hh, r, steps=3):
    """A closed outline (x, y) of a rectangle 2hw x 2hh with corners of radius r, anticlockwise."""
    r = max(0.0, min(r, hw, hh))
    out = []
    for cx, cy, a0 in ((hw - r, hh - r, 0), (-hw + r, hh - r, 90), (-hw + r, -hh + r, 180), (hw - r, -hh + r, 270)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def block(mesh, centre, size, part=None, color=WHITE):
    """A plain box, twelve triangles with hard edges: for small things seen from afar."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    for axis in range(3):
        for sign in (-1, 1):
            n = [0.0, 0.0, 0.0]
            n[axis] = float(sign)
            u, v = [(1, 2), (2, 0), (0, 1)][axis]
            corners = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign
                p[u], p[v] = a, b
                corners.append((cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz))
            idx = [mesh.vertex(c, tuple(n), (0.0, 0.0), color) for c in corners]
            if sign > 0:
                mesh.quad(idx[0], idx[1], idx[2], idx[3], part)
            else:
                mesh.quad(idx[0], idx[3], idx[2], idx[1], part)


def box(mesh, centre, size, bevel=0.02, part=None, color=WHITE, steps=2):
    """A box with rounded edges along its length (Z) and bevelled ends, smooth round the sides."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    bevel = min(bevel, hx, hy, hz)
    outline = rounded_rect(hx, hy, bevel, steps)
    inset = rounded_rect(max(hx - bevel, 1e-4), max(hy - bevel, 1e-4), bevel * 0.5, steps)
    cx, cy, cz = centre

    def ring(points, z):
        return [(cx + x, cy + y, cz + z) for x, y in points]
    rows = [ring(inset, -hz), ring(outline, -hz + bevel), ring(outline, hz - bevel), ring(inset, hz)]
    mesh.grid(rows, part=part, closed=True, color=lambda i, j, p: color)
    mesh.fan(rows[0], (cx, cy, cz - hz), (0.0, 0.0, -1.0), part, color)
    mesh.fan(rows[-1], (cx, cy, cz + hz), (0.0, 0.0, 1.0), part, color)


def lathe(mesh, profile, segments, part=None, color=None, axis="x"):
    """Turns `profile` (a list of (radius, along) pairs) round the axis. The surface faces away
    from the axis where the profile runs towards +along (so an outer wall runs forward and an
    inner one back). `color` gives one colour per profile point."""
    rows = []
    for k in range(segments):
        # Round the other way about Y, which swaps the axes' handedness, so both face the same.
        a = (-2 if axis == "x" else 2) * math.pi * k / segments
        ca, sa = math.cos(a), math.sin(a)
        if axis == "x":
            rows.append([(x, r * ca, r * sa) for r, x in profile])
        else:
            rows.append([(r * ca, y, r * sa) for r, y in profile])
    # Rows go round the axis, so the grid closes between the last row and the first.
    rows.append(rows[0])
    return mesh.grid(rows, part=part, color=(lambda i, j, p: color[j]) if color else None)


def tube(mesh, path, radius, sides=8, part=None, color=WHITE, caps=True):
    """A round bar through the points of `path`."""
    rows = []
    for k, p in enumerate(path):
        ahead = sub(path[min(k + 1, len(path) - 1)], path[max(k - 1, 0)])
        t = normalize(ahead)
        helper = (0.0, 1.0, 0.0) if abs(t[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = normalize(cross(t, helper))
        v = cross(t, u)
        rows.append([add(p, add(mul(u, radius * math.cos(2 * math.pi * s / sides)),
                                mul(v, radius * math.sin(2 * math.pi * s / sides)))) for s in range(sides)])
    mesh.grid(rows, part=part, closed=True, color=lambda i, j, q: color)
    if caps:
        mesh.fan(rows[0], path[0], normalize(sub(path[0], path[1])), part, color)
        mesh.fan(rows[-1], path[-1], normalize(sub(path[-1], path[-2])), part, color)
