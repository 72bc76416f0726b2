"""A map's circuit as scene data: the object "Circuit" holding a `Circuit` component.

The circuit is a closed line of stations, one every few metres from the start and finish line round
the lap, each with the track's centre, its width, the racing line (an offset to the right of the
centre) and the speed to hold there. Rivals drive it, the race director counts laps on it, the HUD
and minimap draw it.

    objects.append(circuit.circuit(corners, width=14))

`corners` are the turning points of the centre line in driving order, (x, z), the first one on the
start line; each corner is rounded off, so a street grid gives a line a car can follow. The racing
line is the smoothest line inside the track (it cuts each corner from outside to apex to outside),
and its speeds come from how sharply it turns and the grip the cars have, with the braking before
each corner worked in. The game scales the speeds to each car's own grip.
"""
import math

GRAVITY = 9.81
# The grip of a stock car's tyres (the vehicle's friction) the speeds are worked out for.
GRIP = 1.6
# Of the lateral grip, the share the racing line's speeds use: the rest is the margin a driver
# keeps for bumps, traffic and the car's slide.
CORNERING = 0.5
# Braking before a corner, m/s^2 per unit of grip.
BRAKING = 3.6
TOP = 80.0                # m/s: no car goes faster, each is capped by its own top speed
SPACING = 4.0             # metres between stations
EDGE = 2.6                # the racing line keeps its centre this far inside each edge
GRID = {"gridFront": 5.0, "gridSpacing": 4.0, "gridSide": 2.5}


def r(v, digits=3):
    return round(v, digits)


# ---- the centre line -----------------------------------------------------------------------------

def _rounded(corners, radius):
    """The closed line through `corners` with each corner turned on an arc of `radius` (less where
    the legs are too short for it), as a dense list of (x, z)."""
    n = len(corners)
    out = []
    for i in range(n):
        px, pz = corners[i - 1]
        cx, cz = corners[i]
        nx, nz = corners[(i + 1) % n]
        ax, az = cx - px, cz - pz
        bx, bz = nx - cx, nz - cz
        la, lb = math.hypot(ax, az), math.hypot(bx, bz)
        ax, az, bx, bz = ax / la, az / la, bx / lb, bz / lb
        turn = math.atan2(ax * bz - az * bx, ax * bx + az * bz)  # signed, radians
        if abs(turn) < 1e-3:
            out.append((cx, cz))
            continue
        tangent = min(radius * math.tan(abs(turn) / 2), la / 2, lb / 2)
        rad = tangent / math.tan(abs(turn) / 2)
        sx, sz = cx - ax * tangent, cz - az * tangent
        # The arc's centre lies on the inside of the turn.
        side = 1 if turn > 0 else -1
        ox, oz = sx - az * rad * side, sz + ax * rad * side
        start = math.atan2(sx - ox, sz - oz)
        steps = max(2, int(abs(turn) / math.radians(3)))
        for k in range(steps + 1):
            a = start - turn * k / steps  # a left turn runs anticlockwise, seen from above
            out.append((ox + math.sin(a) * rad, oz + math.cos(a) * rad))
    return out


def _resample(points, start, spacing):
    """Stations every `spacing` metres (evened out round the lap) along the closed line `points`,
    the first at the point of the line nearest `start`."""
    n = len(points)
    legs = [math.hypot(points[(i + 1) % n][0] - points[i][0], points[(i + 1) % n][1] - points[i][1]) for i in range(n)]
    total = sum(legs)
    # Where the start lies along the line.
    best, s0, run = None, 0.0, 0.0
    for i in range(n):
        (ax, az), (bx, bz) = points[i], points[(i + 1) % n]
        dx, dz = bx - ax, bz - az
        l2 = dx * dx + dz * dz
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((start[0] - ax) * dx + (start[1] - az) * dz) / l2))
        d = math.hypot(start[0] - ax - dx * t, start[1] - az - dz * t)
        if best is None or d < best:
            best, s0 = d, run + legs[i] * t
        run += legs[i]
    count = max(3, int(round(total / spacing)))
    step = total / count
    out = []
    i, at = 0, 0.0  # leg i begins at distance `at`
    for k in range(count):
        s = (s0 + k * step) % total
        while not (at <= s < at + legs[i]) and i < n:
            at += legs[i]
            i += 1
            if i == n:
                i, at = 0, 0.0
        t = 0.0 if legs[i] == 0 else (s - at) / legs[i]
        (ax, az), (bx, bz) = points[i], points[(i + 1) % n]
        out.append((ax + (bx - ax) * t, az + (bz - az) * t))
    return out


# ---- the racing line -----------------------------------------------------------------------------

def _normals(centre):
    """The unit vector to the right of the line at each station (half way between its legs)."""
    n = len(centre)
    out = []
    for i in range(n):
        px, pz = centre[i - 1]
        nx, nz = centre[(i + 1) % n]
        dx, dz = nx - px, nz - pz
        l = math.hypot(dx, dz) or 1.0
        out.append((dz / l, -dx / l))
    return out


def racing_offsets(centre, limits):
    """Offsets to the right of `centre` (each within +/- its limit) of the racing line: the line
    through the track whose sharpest bends are as gentle as they can be. Each station in turn moves
    across the track while that eases the bends round it, in ever finer steps."""
    n = len(centre)
    normals = _normals(centre)
    off = [0.0] * n

    def point(i):
        i %= n
        return centre[i][0] + normals[i][0] * off[i], centre[i][1] + normals[i][1] * off[i]

    def bend(i):
        # The fourth power weighs the sharpest bends, which set the corner speeds, most.
        return sum(_curvature(point(j - 1), point(j), point(j + 1)) ** 4 for j in (i - 1, i, i + 1))

    step = 2.0
    while step > 0.005:
        for _ in range(30):
            moved = False
            for i in range(n):
                best, keep = bend(i), off[i]
                for candidate in (keep + step, keep - step):
                    off[i] = max(-limits[i], min(limits[i], candidate))
                    e = bend(i)
                    if e < best - 1e-15:
                        best, keep, moved = e, off[i], True
                off[i] = keep
            if not moved:
                break
        step /= 2
    return off


def _curvature(a, b, c):
    (ax, az), (bx, bz), (cx, cz) = a, b, c
    sides = math.hypot(bx - ax, bz - az) * math.hypot(cx - bx, cz - bz) * math.hypot(cx - ax, cz - az)
    return 2 * abs((bx - ax) * (cz - bz) - (bz - az) * (cx - bx)) / sides if sides > 1e-9 else 0.0


def curvatures(points):
    """1 / radius of the closed line at each point, from it and its two neighbours."""
    n = len(points)
    return [_curvature(points[i - 1], points[i], points[(i + 1) % n]) for i in range(n)]


def target_speeds(points, grip=GRIP, cornering=CORNERING, braking=BRAKING, top=TOP):
    """The speed to hold at each point of a closed line: what its bend allows with `grip`, lowered
    before each corner so a car braking at `braking` x grip gets down to it in time."""
    n = len(points)
    bends = curvatures(points)
    # The sharpest of each point and its neighbours, so a corner's speed holds through it.
    bends = [max(bends[i - 1], bends[i], bends[(i + 1) % n]) for i in range(n)]
    lateral = grip * GRAVITY * cornering
    speeds = [min(top, math.sqrt(lateral / k)) if k > 1e-9 else top for k in bends]
    decel = braking * grip
    for _ in range(2):  # twice round, so the braking for the first corner reaches back past the line
        for i in range(n - 1, -1, -1):
            j = (i + 1) % n
            d = math.hypot(points[j][0] - points[i][0], points[j][1] - points[i][1])
            speeds[i] = min(speeds[i], math.sqrt(speeds[j] ** 2 + 2 * decel * d))
    return speeds


# ---- the scene object ----------------------------------------------------------------------------

def stations(corners, width, start=None, radius=None, spacing=SPACING, height=None, edge=EDGE, grip=GRIP):
    """The circuit's stations as records of the `Circuit` component. `width` is metres or a function
    of (x, z); `height` the ground's height at (x, z) (flat when missing)."""
    width_at = width if callable(width) else (lambda x, z: width)
    height_at = height or (lambda x, z: 0.0)
    line = _rounded(corners, radius if radius is not None else _default_radius(width_at, corners))
    centre = _resample(line, start or corners[0], spacing)
    widths = [width_at(x, z) for x, z in centre]
    offsets = racing_offsets(centre, [max(0.0, w / 2 - edge) for w in widths])
    normals = _normals(centre)
    racing = [(x + nx * o, z + nz * o) for (x, z), (nx, nz), o in zip(centre, normals, offsets)]
    speeds = target_speeds(racing, grip)
    return [{"position": [r(x), r(height_at(x, z)), r(z)], "width": r(w, 2), "line": r(o, 2), "speed": r(v, 2)}
            for (x, z), w, o, v in zip(centre, widths, offsets, speeds)]


def _default_radius(width_at, corners):
    # Half the track's width: the centre line turns where a driver would.
    x, z = corners[0]
    return width_at(x, z) / 2


def circuit(corners, width, start=None, radius=None, height=None, grid=None, grip=GRIP, name="Circuit"):
    comp = {"type": "Circuit", "grip": grip}
    comp.update(grid or GRID)
    comp["points"] = stations(corners, width, start=start, radius=radius, height=height, grip=grip)
    return {"name": name, "components": [comp]}


def lap_length(points):
    """Metres round the centre line of a circuit's stations, seen from above."""
    n = len(points)
    return sum(math.hypot(points[(i + 1) % n]["position"][0] - points[i]["position"][0],
                          points[(i + 1) % n]["position"][2] - points[i]["position"][2]) for i in range(n))
