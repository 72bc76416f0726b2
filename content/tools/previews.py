"""Pictures of the maps (for their cards in the map choice) and of the wheel sets (for the wheel
showroom), rendered from the game's own scenes through the headless runner's `screenshot`, scaled
down and written to content/previews/. Run after the maps or the wheels change, with the game
built, from the project root:

    python3 -m content.tools previews [--revline path/to/revline]   (default: build/release/revline)

Their pixels come from the machine's OpenGL driver, so they stay out of the default run of
`python3 -m content.tools` and out of the check of generated content.

The map pictures are taken from above each map with the HUD moved out of sight; the wheels stand
alone in front of a plain backdrop.
"""
import json
import os
import subprocess
import tempfile

from . import carmesh
from . import mapcatalogue
from . import output
from . import png
from .scenedata import mesh

CONTENT = output.CONTENT
DEFAULT_REVLINE = os.path.join("build", "release", "revline")

# Where each map is seen from: camera position and rotation (degrees), as its record says.
MAP_VIEWS = {m.scene: m.view for m in mapcatalogue.MAPS}
MAP_SIZE = (512, 288)
WHEEL_SIZE = 256


# ---- pictures ------------------------------------------------------------------------------------

def scaled(image, box, size):
    """The part `box` (x, y, w, h) of `image`, averaged down to `size` (w, h), as RGB rows."""
    _, _, bpp, rows = image  # as png.decode gives it
    x0, y0, bw, bh = box
    ow, oh = size
    out = []
    for oy in range(oh):
        ya, yb = y0 + oy * bh // oh, y0 + max((oy + 1) * bh // oh, oy * bh // oh + 1)
        line = bytearray()
        for ox in range(ow):
            xa, xb = x0 + ox * bw // ow, x0 + max((ox + 1) * bw // ow, ox * bw // ow + 1)
            acc = [0, 0, 0]
            for y in range(ya, yb):
                r = rows[y]
                for x in range(xa, xb):
                    k = x * bpp
                    acc[0] += r[k]
                    acc[1] += r[k + 1]
                    acc[2] += r[k + 2]
            n = (yb - ya) * (xb - xa)
            line += bytes(int(v / n + 0.5) for v in acc)
        out.append(line)
    return out


# ---- running the game --------------------------------------------------------------------------

def run(revline, content, lines):
    with tempfile.NamedTemporaryFile("w", suffix=".rls", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        script = f.name
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"), SDL_AUDIODRIVER="dummy",
               ALSOFT_DRIVERS="null")
    try:
        subprocess.run([revline, "--headless", "--render", "--prefs", ":memory:", "--content", content,
                        "--script", script], check=True, env=env, stdout=subprocess.DEVNULL)
    finally:
        os.unlink(script)


def map_pictures(revline, work):
    lines = []
    for name, (pos, rot) in MAP_VIEWS.items():
        shot = os.path.join(work, name + ".png")
        lines += ["prefs set-string CurrentCar Kestrel", "load " + name,
                  # The HUD goes out of sight, the follow camera holds still where it is put.
                  "set CarUI RectTransform.anchoredPosition [5000,5000]",
                  "set LapHUD RectTransform.anchoredPosition [5000,5000]",
                  "set Cameras/BackCamera FollowCamera.enabled false",
                  "place Cameras/BackCamera %g %g %g %g %g %g" % (pos + rot), "frames 3", "screenshot " + shot]
    run(revline, CONTENT, lines)
    for name in MAP_VIEWS:
        image = png.decode(os.path.join(work, name + ".png"))
        rows = scaled(image, (0, 0, image[0], image[1]), MAP_SIZE)
        output.write_bytes(mapcatalogue.BY_SCENE[name].preview, png.encode(*MAP_SIZE, rows))


def wheel_parts(tyre_material, rim_material, style, radius, width):
    """A tyre and rim (rim style `style`) of the cars' own wheel meshes, the rim facing -Z."""
    tyre, rims = carmesh.wheel_paths()
    scale = [width, radius, radius]

    def part(name, path, material):
        return {"name": name, "transform": {"rotation": [0, 90, 0], "scale": scale},
                "components": mesh(path, material)}
    return [part("Tyre", tyre, tyre_material), part("Rim", rims[style], rim_material)]


def wheel_scene(rim_colour, tyre_colour, style):
    wheel = {"name": "Wheel", "transform": {"position": [0, 0.5, 0], "rotation": [0, -118, 0]},
             "children": wheel_parts("Tyre", "Rim", style, 0.5, 0.34)}
    return {"materials": {"Tyre": {"color": tyre_colour, "specular": 0.05}, "Rim": {"color": rim_colour, "specular": 0.9},
                          "Floor": {"color": "#3A3436"}},
            "objects": [
                {"name": "Sun", "transform": {"rotation": [35, -60, 0]},
                 "components": [{"type": "Light", "lightType": "directional", "intensity": 1.2}]},
                {"name": "Floor", "transform": {"scale": [2, 1, 2]},
                 "components": mesh("plane", "Floor")},
                wheel,
                {"name": "Camera", "transform": {"position": [1.75, 0.6, 0.0], "rotation": [3, -90, 0]},
                 "components": [{"type": "Camera", "fieldOfView": 40, "background": "#2A2426"}]}]}


def wheel_pictures(revline, work, items):
    """`items`: (name, rim colour, tyre colour, rim style index) of each wheel set on sale."""
    content = os.path.join(work, "content")
    os.makedirs(os.path.join(content, "scenes"), exist_ok=True)
    link = os.path.join(content, "meshes")
    if not os.path.exists(link):
        os.symlink(os.path.join(CONTENT, "meshes"), link)
    names = [item[0] for item in items]
    json.dump({"scenes": names}, open(os.path.join(content, "scenes.json"), "w"))
    lines = []
    for name, rim, tyre, style in items:
        json.dump(wheel_scene(rim, tyre, style), open(os.path.join(content, "scenes", name + ".json"), "w"))
        lines += ["load " + name, "frames 2", "screenshot " + os.path.join(work, name + ".png")]
    run(revline, content, lines)
    for name in names:
        image = png.decode(os.path.join(work, name + ".png"))
        side = min(image[0], image[1])
        box = ((image[0] - side) // 2, (image[1] - side) // 2, side, side)
        rows = scaled(image, box, (WHEEL_SIZE, WHEEL_SIZE))
        output.write_bytes(wheel_picture(name), png.encode(WHEEL_SIZE, WHEEL_SIZE, rows))


def wheel_picture(name):
    return "previews/wheels/%s.png" % name


def main(revline=DEFAULT_REVLINE):
    if not os.path.isfile(revline) or not os.access(revline, os.X_OK):
        raise SystemExit("previews: %s is not a program; build the game first or give its path with --revline"
                         % revline)
    from . import showroom  # it uses this module's picture names, so not at the top

    with tempfile.TemporaryDirectory() as work:
        map_pictures(revline, work)
        wheel_pictures(revline, work, [(w.name, w.rim, w.tyre, w.style) for w in showroom.WHEEL_ITEMS])


if __name__ == "__main__":
    main()
