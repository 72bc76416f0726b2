"""Small builders for scene data shared by every content generator in this folder, and the one
scene writer."""
import json

from . import output


def _numbers(values, digits):
    return [round(v, digits) for v in values] if digits is not None else list(values)


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, active=None, tag=None, digits=None):
    """An object description. A two-number `pos` is a UI position (z = 0). With `digits`, numbers
    of the transform are rounded to that many decimals."""
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = _numbers(pos if len(pos) == 3 else (pos[0], pos[1], 0), digits)
    if rot is not None:
        t["rotation"] = _numbers(rot, digits)
    if scale is not None:
        t["scale"] = _numbers(scale, digits)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# What a collider is made of: its friction and restitution. At a contact Bullet multiplies the two
# sides' values; a car's body is 0.6 and 0.5, so it slides along a barrier at 0.06 and bounces off
# with a fifth of its speed into it. Kerbs, ramps and the ground keep the engine's 0.6 and 0.
BARRIER = {"friction": 0.1, "restitution": 0.4}  # walls, buildings, fences, rock faces: glance off
TRUNK = {"friction": 0.2, "restitution": 0.3}  # trees, lamp posts, boulders


def surface(collider, kind):
    """`collider` (a collider component) made of `kind`, BARRIER or TRUNK."""
    return dict(collider, **kind)


def loose(mass):
    """A light prop's body: a car knocks it aside. It sleeps until one does."""
    return {"type": "Rigidbody", "mass": mass}


def mesh(kind, *materials):
    return [{"type": "MeshFilter", "mesh": kind},
            {"type": "MeshRenderer", "materials": [{"material": m} for m in materials]}]


def rect(size, anchor=None):
    """A RectTransform of `size` reference pixels, optionally pinned to one anchor point."""
    r = {"type": "RectTransform", "sizeDelta": list(size)}
    if anchor is not None:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    return r


def write_scene(name, scene):
    """Writes content/scenes/`name`.json as every scene file is laid out: one-space indents, ASCII."""
    return output.write_text("scenes/%s.json" % name, json.dumps(scene, indent=1) + "\n")
