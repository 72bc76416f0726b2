"""How the customisation garage's choices show on a car outside it (the start screen's garage and
the driving maps): its kit, spoiler and wheels (LoaderBodyTuning), its paint and neon
(LoaderPaintTuning), and a neon glow under it (shown once a paint or neon has been chosen).

The neon is a soft spot of light on the ground and a lamp under the car (NeonGlow); both take the
colour the tuning puts on the shared "Neon" material.
"""
from . import cars
from .scenedata import mesh, obj as _obj

# The garage's lists, so a choice there is the same colour here.
from .customise import KITS, NEONS, PAINTS, SPOILERS, WHEELS, tuning_parts

NEON_MATERIAL = "Neon"
NEON_GLOW_MATERIAL = "NeonGlow"
# The spot on the ground: wider and longer than the car, faded out at its edge.
NEON_SPREAD = (1.9, 1.5)
NEON_LAMP = {"intensity": 4.0, "range": 4.0}


def materials():
    return {
        # Carries the chosen colour only (its "_ShadowTex"); the glow below draws it.
        NEON_MATERIAL: {"color": "#ffffff", "emission": "#404040", "textures": {"_ShadowTex": "color:" + NEONS[0]}},
        NEON_GLOW_MATERIAL: {"color": NEONS[0] + "F0", "emission": NEONS[0], "specular": 0,
                             "textures": {"_MainTex": "gen:glow"}},
    }


def neon(c, root, active=False, digits=3, ground=0.03):
    """The neon glow of car `c`, whose object is at path `root`; the spot lies `ground` above the car's
    origin (just over what it stands on)."""
    w, l = NEON_SPREAD
    # Halfway between the ground and the underbody, so it lights both.
    lamp = _obj("Glow", [{"type": "Light", "lightType": "point", "color": NEONS[0], "intensity": NEON_LAMP["intensity"],
                          "range": NEON_LAMP["range"]}], pos=(0, c.ride / 2, 0), digits=digits)
    glow = {"type": "NeonGlow", "NeonMaterial": {"material": NEON_MATERIAL},
            "Decal": {"material": NEON_GLOW_MATERIAL}, "Glow": {"ref": root + "/Neon/Glow", "component": "Light"}}
    return _obj("Neon", mesh("plane", NEON_GLOW_MATERIAL) + [glow], children=[lamp], pos=(0, ground, 0),
                scale=(c.width * w / 10, 1, c.length * l / 10), active=active, digits=digits)


def paint_loader(index, c, root):
    return {"type": "LoaderPaintTuning", "CarNumber": index,
            "Colors": [{"texture": "color:" + p} for p in PAINTS],
            "CarMaterial": {"material": cars.paint_material(c)},
            "NeonColors": [{"texture": "color:" + n} for n in NEONS],
            "NeonMaterial": {"material": NEON_MATERIAL}, "Neon": {"ref": root + "/Neon"}}


def looks(index, c, root):
    """The loaders and parts that show car `c` (customisation index `index`, object path `root`) as the
    player made it: (components, children). The children replace the model's own wheels and spoiler."""
    parts = tuning_parts(c, paint=cars.paint_material(c))
    # The loader switches single wheels (one list per corner), so the sets themselves stay shown.
    for group in parts:
        if group["name"] == "Wheels":
            for k, wheel_set in enumerate(group["children"]):
                wheel_set["active"] = True
                for w in wheel_set["children"]:
                    w["active"] = k == 0
    wheels = {pos: [{"ref": "%s/Wheels/%s/%s" % (root, s, pos)} for s in WHEELS] for pos in ("FL", "FR", "RL", "RR")}
    body = {"type": "LoaderBodyTuning", "CarNumber": index,
            "Kits": [{"ref": "%s/Kits/%s" % (root, k)} for k in KITS],
            "Spoilers": [{"ref": "%s/Spoilers/%s" % (root, s)} for s in SPOILERS],
            "WheelFR": wheels["FR"], "WheelFL": wheels["FL"], "WheelRR": wheels["RR"], "WheelRL": wheels["RL"]}
    return [body, paint_loader(index, c, root)], parts + [neon(c, root)]


def without_tuned_parts(parts):
    """A model's parts less the wheels and spoiler that the tuning parts stand in for."""
    return [p for p in parts if p["name"] not in ("Wheels", "Spoiler")]
