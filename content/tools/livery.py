"""Paint and neon of the customisation garage on the driving cars.

Each driving car carries a LoaderPaintTuning with the garage's own paint and neon lists, and a neon
strip under it (shown once a paint or neon has been chosen for that car).
"""
from . import cars
from .scenedata import mesh, obj as _obj

# The garage's lists, so a choice there is the same colour here.
from .customise import NEONS, PAINTS

NEON_MATERIAL = "Neon"


def materials():
    return {NEON_MATERIAL: {"color": "#ffffff", "emission": "#404040", "textures": {"_ShadowTex": "color:" + NEONS[0]}}}


def neon_strip(c):
    return _obj("Neon", mesh("plane", NEON_MATERIAL), pos=(0, 0.03, 0),
                scale=(c.width * 0.11, 1, c.length * 0.1), active=False, digits=3)


def paint_loader(index, c):
    return {"type": "LoaderPaintTuning", "CarNumber": index,
            "Colors": [{"texture": "color:" + p} for p in PAINTS],
            "CarMaterial": {"material": cars.paint_material(c)},
            "NeonColors": [{"texture": "color:" + n} for n in NEONS],
            "NeonMaterial": {"material": NEON_MATERIAL}, "Neon": {"ref": c.name + "/Neon"}}
