"""The garage's 3D stage: a turntable podium in a round studio whose floor curves up into the
wall, so the car stands in soft light with no edge or stripe behind it that could be read as part
of the menus. Used by garage.py (which places the cars, camera, lights and UI).
"""
import math

from . import meshes
from .meshes import Mesh
from .scenedata import mesh, obj

MESH_DIR = "meshes/garage"
STUDIO_RADIUS = 9.0  # where the floor starts to curve up
COVE = 3.5           # radius of the curve from floor to wall
WALL_TOP = 11.0


def studio_mesh():
    """The floor's outer ring, the cove and the wall, turned round the middle; darker upwards so
    the light seems to pool round the car."""
    # Just under the ground plane where the two overlap, so the plane's concrete shows.
    prof = [(STUDIO_RADIUS - 3.0, -0.01), (STUDIO_RADIUS, -0.01)]
    for k in range(1, 9):
        a = math.pi / 2 * k / 8
        prof.append((STUDIO_RADIUS + COVE * math.sin(a), COVE * (1 - math.cos(a))))
    prof += [(STUDIO_RADIUS + COVE, 5.0), (STUDIO_RADIUS + COVE, WALL_TOP)]
    # Run from the top of the wall down and in, so the surface faces the middle and up.
    m = Mesh()
    shade = [max(0.35, 1.0 - y / WALL_TOP * 0.9) for _, y in prof]
    meshes.lathe(m, [(r, y) for r, y in reversed(prof)], 48, axis="y", color=[(s, s, s) for s in reversed(shade)])
    return m


def podium_mesh(top):
    """A turntable with a rounded edge and a recessed foot."""
    r = 3.5
    prof = [(0.001, top), (r - 0.12, top), (r - 0.04, top - 0.015), (r, top - 0.06), (r, top - 0.18),
            (r - 0.06, top - 0.24), (r - 0.25, top - 0.26), (r - 0.25, 0.0)]
    m = Mesh()
    # From the foot up the side and in over the top: faces out and up.
    meshes.lathe(m, [(rr, y) for rr, y in reversed(prof)], 64, axis="y")
    return m


def glow_mesh(top):
    """A thin light under the podium's lip, lighting the floor round its foot."""
    r = 3.5
    m = Mesh()
    meshes.lathe(m, [(r - 0.27, 0.02), (r - 0.2, 0.05), (r - 0.2, top - 0.26)], 64, axis="y")
    return m


def environment(top):
    studio = studio_mesh().write_obj(MESH_DIR + "/studio.obj")
    podium = podium_mesh(top).write_obj(MESH_DIR + "/podium.obj")
    glow = glow_mesh(top).write_obj(MESH_DIR + "/podium_glow.obj")

    def shaped(name, path, material):
        return obj(name, mesh(path, material))
    return obj("Showroom", children=[
        shaped("Podium", podium, "Podium"),
        shaped("PodiumRing", glow, "PodiumGlow"),
        shaped("Studio", studio, "GarageWall"),
    ])


def ground():
    return obj("Ground", mesh("plane", "GarageFloor"), scale=(1.2, 1, 1.2))


def materials():
    return {
        "GarageFloor": {"color": "#454B54", "textures": {"_MainTex": "gen:concrete"}, "specular": 0.35},
        "GarageWall": {"color": "#3A414C", "specular": 0.05},
        "Podium": {"color": "#4A515C", "specular": 0.6},
        "PodiumGlow": {"color": "#000000", "emission": "#9FB4CC"},
    }
