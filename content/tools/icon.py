"""Writes the game's icon: content/icons/revline.svg and revline-48/128/256.png.

The starting car of cars.py (its proportions, paint and lights), side on and facing right, on a
rounded badge in the garage's panel and accent colours. One list of shapes makes the scalable
picture and, through a small anti-aliasing rasteriser, the PNGs, so the two always agree. The
window uses the 128 px picture; the desktop takes all of them (packaging/Packaging.cmake).

Run from the project root: python3 -m content.tools icon
"""
import math

from . import carmesh
from . import cars
from . import output
from . import png
from .theme import ACCENT, PANEL_SOLID

CANVAS = 256  # design units; the SVG's view box
PNG_SIZES = (48, 128, 256)
SUBROWS = 8  # vertical samples per pixel; horizontal coverage is exact
GROUND = 158  # where the wheels meet the road, in design units

CAR = cars.CARS[0]
MATERIALS = cars.materials()
TYRE = "#%02X%02X%02X" % tuple(round(v * 255) for v in carmesh.TYRE_WALL)  # seen side on
RIM = MATERIALS["CarRim"]["color"]
GLASS = MATERIALS["CarGlass"]["color"]
HEADLIGHT = MATERIALS["CarHeadlight"]["color"]
TAILLIGHT = MATERIALS["CarTaillight"]["color"]


# ---- shapes ----------------------------------------------------------------------------------------

class Polygon:
    def __init__(self, points, color):
        self.points = [(round(x, 2), round(y, 2)) for x, y in points]
        self.color = color

    def outline(self):
        return self.points

    def svg(self):
        pts = " ".join(f"{x:g},{y:g}" for x, y in self.points)
        return f'<polygon points="{pts}" fill="{self.color}"/>'


class Circle:
    def __init__(self, cx, cy, r, color):
        self.cx, self.cy, self.r, self.color = round(cx, 2), round(cy, 2), round(r, 2), color

    def outline(self):
        n = 96
        return [(self.cx + self.r * math.cos(2 * math.pi * i / n), self.cy + self.r * math.sin(2 * math.pi * i / n))
                for i in range(n)]

    def svg(self):
        return f'<circle cx="{self.cx:g}" cy="{self.cy:g}" r="{self.r:g}" fill="{self.color}"/>'


class RoundRect:
    def __init__(self, x, y, w, h, r, color):
        self.x, self.y, self.w, self.h, self.r, self.color = x, y, w, h, r, color

    def outline(self):
        pts = []
        corners = ((self.x + self.w - self.r, self.y + self.r, -90), (self.x + self.w - self.r, self.y + self.h - self.r, 0),
                   (self.x + self.r, self.y + self.h - self.r, 90), (self.x + self.r, self.y + self.r, 180))
        for cx, cy, start in corners:
            for i in range(25):
                a = math.radians(start + 90 * i / 24)
                pts.append((cx + self.r * math.cos(a), cy + self.r * math.sin(a)))
        return pts

    def svg(self):
        return (f'<rect x="{self.x:g}" y="{self.y:g}" width="{self.w:g}" height="{self.h:g}" rx="{self.r:g}" '
                f'fill="{self.color}"/>')


# ---- the picture -----------------------------------------------------------------------------------

def car_shapes():
    """The car side on, in design units: x along its length (nose right), y down from the ground."""
    c = CAR
    scale = 204 / (c.length + 0.3)  # metres to design units, bumpers included
    tall = 1.35  # heights drawn taller than life, so the car still reads at 48 px
    centre = CANVAS / 2 + 12  # room behind it for the speed lines
    nose = centre + scale * (c.length / 2 + 0.12)

    def at(z, height):
        """A point `z` metres ahead of the car's centre, `height` metres above the road."""
        return (centre + z * scale, GROUND - height * scale * tall)

    half = c.length / 2
    base, top = c.ride, c.ride + c.body_height
    # The glasshouse where the car's own mesh has it: its foot along the shoulder, the roof above.
    style = carmesh.STYLES[c.name]
    shape = carmesh.BodyShape(c, style)
    foot_rear, foot_front = shape.cabin_z
    roof_rear, roof_front = shape.roof_z
    roof = top + style["roof"] * 1.2  # a little taller again, so the windows read at 48 px
    axle = c.length * 0.32
    r = c.wheel_radius

    body = Polygon([at(-half - 0.08, base + 0.04), at(-half - 0.1, top - 0.1), at(-half + 0.1, top),
                    at(half - 0.35, top - 0.02), at(half + 0.08, top - 0.16), at(half + 0.12, base + 0.12),
                    at(half - 0.05, base)], c.paint)
    cabin = Polygon([at(foot_rear, top - 0.01), at(roof_rear, roof), at(roof_front, roof), at(foot_front, top - 0.01)],
                    c.paint)
    window = Polygon([at(foot_rear + 0.2, top + 0.04), at(roof_rear + 0.04, roof - 0.06),
                      at(roof_front - 0.02, roof - 0.06), at(foot_front - 0.22, top + 0.04)], GLASS)
    shapes = [body, cabin, window]
    if style["pillar_b"]:
        mid = (roof_rear + roof_front) / 2
        shapes.append(Polygon([at(mid - 0.04, top + 0.05), at(mid - 0.04, roof - 0.07), at(mid + 0.04, roof - 0.07),
                               at(mid + 0.04, top + 0.05)], c.paint))
    if "spoiler" in c.extras:
        wing_z = -half + 0.18
        shapes.append(Polygon([at(wing_z - 0.06, top), at(wing_z - 0.06, top + 0.26), at(wing_z + 0.04, top + 0.26),
                               at(wing_z + 0.04, top)], c.trim))
        shapes.append(Polygon([at(wing_z - 0.3, top + 0.24), at(wing_z - 0.28, top + 0.33), at(wing_z + 0.2, top + 0.3),
                               at(wing_z + 0.2, top + 0.24)], c.trim))
    # A line along the flank in the accent colour ties the car to the badge.
    shapes.append(Polygon([at(-half - 0.04, top - 0.2), at(half + 0.02, top - 0.2), at(half, top - 0.27),
                           at(-half - 0.06, top - 0.27)], ACCENT))
    shapes.append(Polygon([at(half - 0.12, top - 0.08), at(half + 0.07, top - 0.17), at(half + 0.06, top - 0.25),
                           at(half - 0.14, top - 0.2)], HEADLIGHT))
    shapes.append(Polygon([at(-half - 0.09, top - 0.1), at(-half + 0.02, top - 0.1), at(-half + 0.02, top - 0.22),
                           at(-half - 0.1, top - 0.22)], TAILLIGHT))
    for z in (-axle, axle):
        cx, cy = at(z, 0)[0], GROUND - r * scale  # wheels stay round
        shapes.append(Circle(cx, cy, r * scale * 1.18, PANEL_SOLID))  # the wheel arch
        shapes.append(Circle(cx, cy, r * scale, TYRE))
        shapes.append(Circle(cx, cy, r * scale * 0.62, RIM))
        shapes.append(Circle(cx, cy, r * scale * 0.22, TYRE))
    assert nose < CANVAS, "the car must fit on the canvas"
    return shapes


def icon_shapes():
    badge = RoundRect(8, 8, 240, 240, 48, PANEL_SOLID)
    road = RoundRect(24, GROUND + 2, 208, 11, 5.5, ACCENT)
    streaks = [RoundRect(x, y, 40 - x, 7, 3.5, ACCENT) for x, y in ((14, GROUND - 58), (22, GROUND - 42), (14, GROUND - 26))]
    return [badge, road] + streaks + car_shapes()


# ---- output ----------------------------------------------------------------------------------------

def svg(shapes):
    body = "\n  ".join(s.svg() for s in shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" '
            f'viewBox="0 0 {CANVAS} {CANVAS}">\n  {body}\n</svg>\n')


def rgb(color):
    return tuple(int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))


def coverage(points, size):
    """Share of each pixel of a size x size picture that the polygon covers (even-odd rule)."""
    unit = CANVAS / size
    cover = [0.0] * (size * size)
    pts = [(x / unit, y / unit) for x, y in points]
    edges = list(zip(pts, pts[1:] + pts[:1]))
    y_min = max(0, int(min(p[1] for p in pts)))
    y_max = min(size - 1, int(max(p[1] for p in pts)))
    for row in range(y_min, y_max + 1):
        for k in range(SUBROWS):
            y = row + (k + 0.5) / SUBROWS
            xs = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0) for (x0, y0), (x1, y1) in edges
                        if (y0 <= y < y1) or (y1 <= y < y0))
            for a, b in zip(xs[0::2], xs[1::2]):
                a, b = max(a, 0.0), min(b, float(size))
                for px in range(int(a), min(int(math.ceil(b)), size)):
                    cover[row * size + px] += (min(b, px + 1) - max(a, px)) / SUBROWS
    return cover


def raster(shapes, size):
    """Premultiplied RGBA floats, shapes painted in order."""
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for shape in shapes:
        r, g, b = rgb(shape.color)
        for i, a in enumerate(coverage(shape.outline(), size)):
            if a <= 0:
                continue
            a = min(a, 1.0)
            p = pixels[i]
            keep = 1 - a
            p[0], p[1], p[2], p[3] = r * a + p[0] * keep, g * a + p[1] * keep, b * a + p[2] * keep, a + p[3] * keep
    return pixels


def png_rows(pixels, size):
    """Straight-alpha RGBA bytes, a row at a time, of premultiplied `pixels`."""
    rows = []
    for y in range(size):
        row = bytearray()
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            straight = (r / a, g / a, b / a) if a > 0 else (0, 0, 0)
            row.extend(min(255, round(v * 255)) for v in (*straight, a))
        rows.append(row)
    return rows


def main():
    shapes = icon_shapes()
    output.write_text("icons/revline.svg", svg(shapes))
    for size in PNG_SIZES:
        output.write_bytes(f"icons/revline-{size}.png", png.encode(size, size, png_rows(raster(shapes, size), size), 4))


if __name__ == "__main__":
    main()
