"""OffRoad's ground: one height grid that the collider uses and the drawn surface is made of.

`terrain_height(x, z)` is the height of that surface at any point, interpolated over the grid's
triangles exactly as the collider does, so gates, coins and respawn points placed with it sit on
the ground a player sees and drives on. The drawn surface is a smooth mesh in chunks (so the
renderer can leave out what is off screen), coloured by slope and height: grass in the valleys,
dry grass and dirt higher up and along the trails, rock where it is steep.
"""
import math

from . import meshes
from .meshes import Mesh, lerp, smoothstep
from .scenedata import mesh, obj

TERRAIN_SIZE = (400, 40, 400)
TERRAIN_RES = 129
OFFROAD_SPAWN = (-150, 0, -150)
HILLS = [(80, 60, 22, 55), (-90, 100, 18, 45), (120, -110, 26, 60), (-20, -30, 10, 35)]  # x, z, height, radius
CHUNKS = 4  # per side
MESH_DIR = "meshes/offroad"
MATERIAL = "Terrain"


def shape_height(x, z):
    """The landscape the grid samples: rolling ground, four hills, a flat pad at the start."""
    h = 3.0 + 1.2 * math.sin(x * 0.045) * math.cos(z * 0.038) + 0.6 * math.sin(x * 0.17 + z * 0.11)
    for hx, hz, hh, hr in HILLS:
        d2 = (x - hx) ** 2 + (z - hz) ** 2
        h += hh * math.exp(-d2 / (hr * hr))
    d = math.hypot(x - OFFROAD_SPAWN[0], z - OFFROAD_SPAWN[2])
    if d < 20:
        k = max(0.0, (d - 12) / 8)
        h = 3.0 * (1 - k) + h * k
    return max(0.0, min(TERRAIN_SIZE[1], h))


def grid_point(i, j):
    sx, _, sz = TERRAIN_SIZE
    return -sx / 2 + sx * i / (TERRAIN_RES - 1), -sz / 2 + sz * j / (TERRAIN_RES - 1)


def _grid():
    sy = TERRAIN_SIZE[1]
    # Stored as the collider stores them (a share of the height, five decimals), so both agree.
    return [[round(shape_height(*grid_point(i, j)) / sy, 5) * sy for i in range(TERRAIN_RES)]
            for j in range(TERRAIN_RES)]


GRID = _grid()  # GRID[j][i]: rows along +Z


def terrain_height(x, z):
    """Height of the ground at world (x, z), on the same triangles as the collider."""
    sx, _, sz = TERRAIN_SIZE
    n = TERRAIN_RES
    u = min(max((x + sx / 2) / sx, 0.0), 1.0) * (n - 1)
    v = min(max((z + sz / 2) / sz, 0.0), 1.0) * (n - 1)
    c0, r0 = min(int(u), n - 2), min(int(v), n - 2)
    fu, fv = u - c0, v - r0
    h00, h10 = GRID[r0][c0], GRID[r0][c0 + 1]
    h01, h11 = GRID[r0 + 1][c0], GRID[r0 + 1][c0 + 1]
    if fu + fv <= 1:
        return h00 + (h10 - h00) * fu + (h01 - h00) * fv
    return h11 + (h01 - h11) * (1 - fu) + (h10 - h11) * (1 - fv)


def collider_heights():
    sy = TERRAIN_SIZE[1]
    return [round(GRID[j][i] / sy, 5) for j in range(TERRAIN_RES) for i in range(TERRAIN_RES)]


def _normal(i, j):
    sx, _, sz = TERRAIN_SIZE
    n = TERRAIN_RES
    dx, dz = sx / (n - 1), sz / (n - 1)
    hl, hr = GRID[j][max(i - 1, 0)], GRID[j][min(i + 1, n - 1)]
    hd, hu = GRID[max(j - 1, 0)][i], GRID[min(j + 1, n - 1)][i]
    wx = dx * (min(i + 1, n - 1) - max(i - 1, 0))
    wz = dz * (min(j + 1, n - 1) - max(j - 1, 0))
    return meshes.normalize((-(hr - hl) / wx, 1.0, -(hu - hd) / wz))


def _noise(x, z, seed):
    """Smooth value noise in 0..1 over about 20 m."""
    def h(a, b):
        k = (a * 73856093) ^ (b * 19349663) ^ (seed * 83492791)
        k = (k ^ (k >> 13)) * 1274126177 & 0xffffffff
        return (k & 0xffff) / 65535.0
    fx, fz = x / 20.0, z / 20.0
    x0, z0 = math.floor(fx), math.floor(fz)
    tx, tz = fx - x0, fz - z0
    tx, tz = tx * tx * (3 - 2 * tx), tz * tz * (3 - 2 * tz)
    a = lerp(h(x0, z0), h(x0 + 1, z0), tx)
    b = lerp(h(x0, z0 + 1), h(x0 + 1, z0 + 1), tx)
    return lerp(a, b, tz)


GRASS = (0.42, 0.6, 0.27)
DRY = (0.62, 0.63, 0.36)
DIRT = (0.6, 0.47, 0.32)
ROCK = (0.56, 0.54, 0.5)
TRAIL_WIDTH = 8.0  # metres of bare dirt along the trail


def _distance_to_path(x, z, path):
    best = 1e9
    for (ax, az), (bx, bz) in zip(path, path[1:] + path[:1]):
        vx, vz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((x - ax) * vx + (z - az) * vz) / max(vx * vx + vz * vz, 1e-6)))
        best = min(best, math.hypot(x - ax - vx * t, z - az - vz * t))
    return best


def ground_colour(x, z, h, normal, trail, trail_width=TRAIL_WIDTH):
    """Grass, dry grass, dirt and rock blended by slope, height, noise and the trail."""
    slope = 1.0 - normal[1]
    c = GRASS
    dry = smoothstep(9.0, 20.0, h + 6.0 * (_noise(x, z, 3) - 0.5))
    c = tuple(lerp(a, b, dry) for a, b in zip(c, DRY))
    dirt = max(smoothstep(0.62, 0.85, _noise(x * 1.7, z * 1.7, 7)) * 0.7,
               1.0 - smoothstep(trail_width / 2 - 1.0, trail_width / 2 + 3.0, _distance_to_path(x, z, trail))
               if trail else 0.0)
    c = tuple(lerp(a, b, dirt) for a, b in zip(c, DIRT))
    rock = smoothstep(0.1, 0.22, slope + 0.06 * (_noise(x, z, 11) - 0.5))
    c = tuple(lerp(a, b, rock) for a, b in zip(c, ROCK))
    # Small-scale light and dark, so flat stretches do not look painted.
    k = 0.9 + 0.2 * _noise(x * 3.0, z * 3.0, 19)
    return tuple(min(1.0, v * k / 0.8) for v in c)  # / 0.8: the detail texture averages 0.8


def chunk_mesh(ci, cj, trail, step=1, trail_width=TRAIL_WIDTH):
    """Chunk (ci, cj) of the surface; `step` 2 keeps every other grid line (the coarse stand-in)."""
    n = TERRAIN_RES - 1
    per = n // CHUNKS
    i0, j0 = ci * per, cj * per
    m = Mesh((MATERIAL,))
    index = {}
    for j in range(j0, j0 + per + 1, step):
        for i in range(i0, i0 + per + 1, step):
            x, z = grid_point(i, j)
            h = GRID[j][i]
            nrm = _normal(i, j)
            index[(i, j)] = m.vertex((x, h, z), nrm, (x / 8.0, z / 8.0), ground_colour(x, z, h, nrm, trail, trail_width))
    # Each cell split along the same diagonal as the collider: (i+1, j) to (i, j+1).
    for j in range(j0, j0 + per, step):
        for i in range(i0, i0 + per, step):
            a, b = index[(i, j)], index[(i + step, j)]
            c, d = index[(i, j + step)], index[(i + step, j + step)]
            m.triangle(a, c, b)
            m.triangle(d, b, c)
    return m


def ground_objects(trail=(), trail_width=TRAIL_WIDTH):
    """The collider and the drawn chunks, with bare dirt `trail_width` wide along the closed line
    `trail` ((x, z) points)."""
    sx, sy, sz = TERRAIN_SIZE
    ground = obj("Terrain", [{"type": "TerrainCollider", "size": list(TERRAIN_SIZE), "resolution": TERRAIN_RES,
                              "heights": collider_heights()}], pos=(-sx / 2, 0, -sz / 2))
    trail = list(trail)
    chunks = []
    for cj in range(CHUNKS):
        for ci in range(CHUNKS):
            name = "%s/ground_%d_%d" % (MESH_DIR, ci, cj)
            # Normals in the file: a chunk alone would shade its edges from its own faces only.
            chunk_mesh(ci, cj, trail, 2, trail_width).write_obj(name + ".coarse.obj", normals=True, digits=2)
            path = chunk_mesh(ci, cj, trail, 1, trail_width).write_obj(name + ".obj", normals=True, digits=2)
            chunks.append(obj("Chunk%d_%d" % (ci, cj), mesh(path, MATERIAL)))
    return [ground, obj("TerrainLook", children=chunks)]


def materials():
    return {MATERIAL: {"color": "#FFFFFF", "textures": {"_MainTex": "gen:ground"}, "specular": 0.05}}
