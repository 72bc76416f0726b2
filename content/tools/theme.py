"""The look every menu screen shares (the garage's): colours, text, panels, buttons with bold
labels, the coin and diamond icons, modal pop-ups, and the MenuScreen that makes a panel work by
keyboard and gamepad. UI positions are pixels on the 1280x720 reference, from the parent's centre.
"""
import math

from .scenedata import obj, rect, ref

# ---- palette -------------------------------------------------------------------------------------

WHITE = "#FFFFFF"
PANEL = "#101722E6"
PANEL_SOLID = "#131B27"
CARD = "#1B2533"
ACCENT = "#E8A317"
GO = "#1E9E5A"
BLUE = "#2660A8"
RED = "#A8322A"
GREY = "#3A4452"
PURPLE = "#7A3FB0"
DIM_TEXT = "#9AA6B8"
COIN = "#F2C230"
DIAMOND = "#5FD8F0"
BACKDROP = "#000000A8"
INK = "#131B27"  # text on light fills


def label_color(fill):
    """White, unless white would read poorly on `fill` (contrast under 3:1): then dark ink."""
    def lum(hex_rgb):
        def lin(c):
            c /= 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (int(hex_rgb[i:i + 2], 16) for i in (1, 3, 5))
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)
    if not (fill.startswith("#") and len(fill) in (7, 9)):
        return WHITE
    return WHITE if 1.05 / (lum(fill) + 0.05) >= 3 else INK


# ---- widgets -------------------------------------------------------------------------------------

def text(name, content, pos, size=(240, 36), font=22, color=WHITE, align="MiddleCenter", bold=False, active=None):
    t = {"type": "Text", "text": content, "fontSize": font, "color": color, "alignment": align}
    if bold:
        t["bold"] = True
    return obj(name, [rect(size), t], pos=pos, active=active)


def image(name, pos, size, color, sprite=None, children=None, active=None, extra=None, catches=False):
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = {"texture": sprite}
    if catches:
        img["raycastTarget"] = True
    return obj(name, [rect(size), img] + (extra or []), children=children, pos=pos, active=active)


def button(name, caption, pos, calls, size=(200, 56), color=BLUE, font=22, children=None, active=None,
           interactable=True, extra=None):
    b = {"type": "Button", "onClick": list(calls)}
    if not interactable:
        b["interactable"] = False
    kids = [text("Label", caption, (0, 0), size=size, font=font, bold=True, color=label_color(color))] if caption else []
    return obj(name, [rect(size), {"type": "Image", "color": color}, b] + (extra or []),
               children=kids + (children or []), pos=pos, active=active)


def coin_icon(name, pos, size=28, active=None):
    return image(name, pos, (size, size), COIN, sprite="gen:coin", active=active)


def diamond_icon(name, pos, size=28, active=None):
    return image(name, pos, (size, size), DIAMOND, sprite="gen:diamond", active=active)


def balance(name, icon, amount_color, pos=(0, 0)):
    """A currency icon with the amount beside it on a dark chip; "Amount" is the Text to keep up to date."""
    return image(name, pos, (190, 52), PANEL, children=[
        icon("Icon", (-66, 0), size=40),
        text("Amount", "0", (18, 0), size=(120, 44), font=28, color=amount_color, align="MiddleLeft", bold=True),
    ])


def full_screen(name, components, children=None, active=None, order=None):
    """A widget stretched over the whole screen; with `order`, a canvas of its own."""
    comps = [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]
    if order is not None:
        comps.append({"type": "Canvas", "sortingOrder": order})
    return obj(name, comps + components, children=children, active=active)


# ---- the car on show ----------------------------------------------------------------------------

# Cars face +z; a camera yawed this far looks at a car's front and its left flank, as the start
# screen shows it.
FRONT_QUARTER_YAW = 145.0


def orbit_position(focus, distance, pitch, yaw):
    """Where a camera with this pitch and yaw (degrees) sits to look at `focus` from `distance`:
    the pose an orbit camera reads its angles from."""
    p, y = math.radians(pitch), math.radians(yaw)
    forward = (math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p))
    return tuple(round(f - distance * d, 4) for f, d in zip(focus, forward))


# ---- keyboard and gamepad ------------------------------------------------------------------------

def screen(default_focus, cancel=None, modal=True, escape_cancels=True, previous=None, next_=None):
    """The MenuScreen of a panel: where the focus starts (paths, the first that can take it), what
    Escape / gamepad B press, and whether the focus stays inside."""
    s = {"type": "MenuScreen", "defaultFocus": [ref(p) for p in default_focus], "modal": modal,
         "focusColor": ACCENT}
    if cancel:
        s["cancelButton"] = ref(cancel)
    if not escape_cancels:
        s["escapeCancels"] = False
    if previous:
        s["previousButton"] = ref(previous)
    if next_:
        s["nextButton"] = ref(next_)
    return s


# ---- pop-ups -------------------------------------------------------------------------------------

def modal(name, pos, size, children, extra=None, active=False):
    """A card over a dim full-screen backdrop that takes the clicks meant for the screen behind."""
    layers = [
        image("Backdrop", (-pos[0], -pos[1]), (1280, 720), BACKDROP, catches=True),
        image("Card", (0, 0), size, PANEL_SOLID),
    ]
    return image(name, pos, size, "#00000000", active=active, extra=extra, children=layers + children)


def band(name, y, width, caption, color):
    """The coloured heading strip of a pop-up."""
    return image(name, (0, y), (width, 50), color, children=[
        text("Heading", caption, (0, 0), size=(width - 20, 44), font=28, bold=True)])
