#!/usr/bin/env python3
"""Pictures of the maps (for their cards in the map choice) and of the wheel sets (for the wheel
showroom), rendered from the game's own scenes through the headless runner's `screenshot`, scaled
down and written to content/previews/. Run after the maps or the wheels change, with the game
built:

    python3 content/tools/previews.py [path/to/revline]     (default: build/release/revline)

The map pictures are taken from above each map with the HUD moved out of sight; the wheels stand
alone in front of a plain backdrop.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import cars
import carmesh
from scenedata import mesh

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
ROOT = os.path.normpath(os.path.join(CONTENT, ".."))
OUT = os.path.join(CONTENT, "previews")

# Where each map is seen from: camera position and rotation (degrees).
MAP_VIEWS = {
    "City": ((-150, 70, -150), (28, 45, 0)),
    "Airport": ((-300, 50, -60), (11, 52, 0)),
    "OffRoad": ((-190, 48, -190), (16, 45, 0)),
}
MAP_SIZE = (512, 288)
WHEEL_SIZE = 256


# ---- PNG in and out (RGBA or RGB, 8 bits, as the runner writes them) ---------------------------

def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tag == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = 4 if kind == 6 else 3
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def write_png(path, width, height, rows):
    """`rows` of RGB bytes."""
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled(image, box, size):
    """The part `box` (x, y, w, h) of `image`, averaged down to `size` (w, h), as RGB rows."""
    _, _, bpp, rows = image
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
        image = read_png(os.path.join(work, name + ".png"))
        write_png(os.path.join(OUT, name + ".png"), *MAP_SIZE, scaled(image, (0, 0, image[0], image[1]), MAP_SIZE))
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png"), ROOT))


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
        image = read_png(os.path.join(work, name + ".png"))
        side = min(image[0], image[1])
        box = ((image[0] - side) // 2, (image[1] - side) // 2, side, side)
        path = os.path.join(OUT, "wheels", name + ".png")
        write_png(path, WHEEL_SIZE, WHEEL_SIZE, scaled(image, box, (WHEEL_SIZE, WHEEL_SIZE)))
        print("wrote", os.path.relpath(path, ROOT))


# The wheel showroom's sets: its item name, rim and tyre colours, and which rim to show.
WHEEL_PICTURES = [("SteelWheels", "#9098A0", "#151515", 2), ("ChromeSpokes", "#E8ECF0", "#151515", 0),
                  ("GoldMesh", "#D8A830", "#202020", 1)]


def map_picture(name):
    """The texture a map's card shows."""
    return "previews/%s.png" % name


def wheel_picture(name):
    return "previews/wheels/%s.png" % name


def main():
    revline = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "revline")
    if not os.path.exists(revline):
        sys.exit("previews.py: %s not found; build the game first or give its path" % revline)
    assert cars.CARS  # the car meshes are written by importing cars
    with tempfile.TemporaryDirectory() as work:
        map_pictures(revline, work)
        wheel_pictures(revline, work, WHEEL_PICTURES)


if __name__ == "__main__":
    main()
