"""The driving HUD every map shares (the "CarUI" group): speed, gear and rev bar bottom right, the
coin and diamond balance top right with a "+1" as each pick-up counts, the minimap top left, key
hints bottom left, the "Back on the road" notice of the safety net, and the steering-mode buttons
for touch screens.

Everything is laid out on the 1280x720 reference. maps.py calls hud() for every map.
"""
from .scenedata import call, obj as _obj, ref

PANEL = "#0A0E14B8"
INSET = "#00000070"
CAPTION = "#A8B4C0"
GEAR = "#FFD040"
COIN = "#F2C230"
DIAMOND = "#5FD8F0"
KEYCAP = "#E8ECF0"
KEYTEXT = "#10161E"


def obj(*args, **kwargs):
    return _obj(*args, digits=3, **kwargs)


def ui(name, size, pos, anchor, components=None, children=None, active=None):
    """A UI element whose `anchor` corner (or edge point) sits at `pos` from the same point of its parent."""
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(anchor),
         "sizeDelta": list(size)}
    return obj(name, [r] + (components or []), children=children, pos=(pos[0], pos[1], 0), active=active)


def panel(name, size, pos, anchor, color=PANEL, children=None, active=None):
    return ui(name, size, pos, anchor, [{"type": "Image", "color": color}], children=children, active=active)


def text(name, value, size, pos, anchor, font=24, color="#FFFFFF", bold=False, align="MiddleCenter", active=None,
         background=None):
    comps = [{"type": "Image", "color": background}] if background else []
    comps.append({"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold, "alignment": align})
    return ui(name, size, pos, anchor, comps, active=active)


# ---- bottom right: gear | speed, rev bar ---------------------------------------------------------

BR = (1, 0)


def dashboard():
    """Gear in a box of its own with its caption, the speed beside it with its unit under it, and the
    rev bar labelled "RPM" with its red zone at the end."""
    track = 224
    # The gauge fills at most 0.63 of its image and turns red past 0.6: the image is wider than
    # the track by that much, so a full gauge fills the track and the red zone is its last part.
    gauge = round(track / 0.63)
    red = round(gauge * 0.6)
    left = -36 - track  # the track's left edge from the panel's right
    return [
        panel("SpeedPanel", (300, 140), (-20, 20), BR),
        panel("GearBox", (80, 88), (-224, 60), BR, color=INSET),
        text("GearCaption", "GEAR", (80, 22), (-224, 124), BR, font=13, color=CAPTION, bold=True),
        text("Gear", "1", (80, 62), (-224, 62), BR, font=44, color=GEAR, bold=True),
        text("Speed", "0", (170, 68), (-36, 80), BR, font=56, bold=True, align="MiddleRight"),
        text("SpeedUnit", "MPH", (84, 22), (-36, 58), BR, font=15, color=CAPTION, bold=True, align="MiddleRight"),
        text("RPMCaption", "RPM", (40, 20), (left - 4, 30), BR, font=13, color=CAPTION, bold=True),
        panel("RPMTrack", (track, 16), (-36, 32), BR, color=INSET),
        panel("RPMZone", (track - red, 16), (-36, 32), BR, color="#C0303090"),
        ui("RPM", (gauge, 16), (left + gauge, 32), BR, [{"type": "Image", "color": "#0000FF", "fillAmount": 0.2}]),
    ]


# ---- top right: the balance and its "+1" -----------------------------------------------------------

TR = (1, 1)


def balance():
    # The same coin and diamond as the menus' balances and prices.
    def icon(name, x, color, sprite):
        return ui(name, (34, 34), (x - 2, -29), TR, [{"type": "Image", "color": color, "sprite": {"texture": sprite}}])

    return [
        panel("BalancePanel", (230, 52), (-20, -20), TR),
        icon("CoinIcon", -216, COIN, "gen:coin"),
        text("Coins", "0", (76, 40), (-136, -26), TR, font=26, color=COIN, bold=True, align="MiddleLeft"),
        icon("DiamondIcon", -104, DIAMOND, "gen:diamond"),
        text("Diamonds", "0", (66, 40), (-34, -26), TR, font=26, color=DIAMOND, bold=True, align="MiddleLeft"),
        text("CoinsGain", "+1", (76, 30), (-136, -80), TR, font=24, color=COIN, bold=True, align="MiddleLeft",
             active=False),
        text("DiamondsGain", "+1", (66, 30), (-34, -80), TR, font=24, color=DIAMOND, bold=True, align="MiddleLeft",
             active=False),
    ]


def balance_display():
    return {"type": "BalanceDisplay", "CoinsText": ref("CarUI/Coins", "Text"),
            "DiamondsText": ref("CarUI/Diamonds", "Text"), "CoinsGain": ref("CarUI/CoinsGain", "Text"),
            "DiamondsGain": ref("CarUI/DiamondsGain", "Text"), "GainSeconds": 1.4, "Rise": 8}


# ---- bottom left: key hints ----------------------------------------------------------------------

# (action, its default key's caption, what it does). KeyHints shows the button of the device the
# player used last as bound; the captions here only lay the strip out before the first frame.
HINTS = [("pause", "Esc", "Pause"), ("reset car", "R", "Upright"), ("lights", "L", "Lights"),
         ("front camera", "B", "Front view")]
HINT_CHAR = 7.8   # about one character of the label font, in reference pixels


def key_hints(hints=HINTS):
    """Key caps with their action beside them on a dark strip, so they read over sky and asphalt alike."""
    font = 15
    pad = 10
    x = pad
    keys = []
    records = []
    for k, (action, key, label) in enumerate(hints):
        cap = max(26, round(len(key) * HINT_CHAR + 12))
        keys.append(panel("Key%d" % k, (cap, 24), (x, 0), (0, 0.5), color=KEYCAP,
                          children=[text("Name", key, (cap, 24), (0, 0), (0.5, 0.5), font=14, color=KEYTEXT, bold=True)]))
        x += cap + 6
        width = round(len(label) * HINT_CHAR + 6)
        keys.append(text("Action%d" % k, label, (width, 24), (x, 0), (0, 0.5), font=font, color="#FFFFFF",
                         align="MiddleLeft"))
        x += width + 14
        records.append({"action": action, "cap": ref("CarUI/Hint/Key%d" % k),
                        "name": ref("CarUI/Hint/Key%d/Name" % k, "Text"), "label": ref("CarUI/Hint/Action%d" % k)})
    strip = panel("Hint", (round(x - 14 + pad), 36), (20, 20), (0, 0), children=keys)
    strip["components"].append({"type": "KeyHints", "hints": records, "charWidth": HINT_CHAR})
    return strip


# ---- centre: the safety net's notice -------------------------------------------------------------

def notice():
    # Below the time trial's lap panel at the top centre.
    return panel("Notice", (360, 56), (0, -150), (0.5, 1), active=False,
                 children=[text("Text", "Back on the road", (360, 56), (0, 0), (0.5, 0.5), font=26, bold=True)])


# ---- bottom centre: steering modes for touch screens ---------------------------------------------

def mode_button(name, label, x, method):
    return ui(name, (120, 44), (x, 0), (0.5, 0.5),
              [{"type": "Image", "color": "#1A2430C0", "raycastTarget": True},
               {"type": "Button", "onClick": [call("CarUI/Controls", "ControlsSet", method)]}],
              children=[text("Label", label, (120, 44), (0, 0), (0.5, 0.5), font=18),
                        ui("On", (110, 4), (0, -18), (0.5, 0.5), [{"type": "Image", "color": "#40E060"}],
                           active=(name == "Arrows"))])


def steering_modes():
    # Hidden until a touch screen is used (TouchControlsVisibility on CarUI shows them); above the
    # key hints' row, clear of it.
    return ui("Controls", (400, 50), (0, 70), (0.5, 0),
              [{"type": "ControlsSet", "ArrowControllerON": ref("CarUI/Controls/Arrows/On"),
                "AcceleratorControllerON": ref("CarUI/Controls/Tilt/On"),
                "SteeringControllerON": ref("CarUI/Controls/Wheel/On")}],
              children=[mode_button("Arrows", "Arrows", -130, "ArrowControlsButtonPressed"),
                        mode_button("Tilt", "Tilt", 0, "AcceleratomerControlsButtonPressed"),
                        mode_button("Wheel", "Wheel", 130, "SteeringControlsButtonPressed")],
              active=False)


# ---- top left: minimap ---------------------------------------------------------------------------

def minimap():
    # The frame is drawn first, so it rims the map instead of veiling it.
    return [panel("MiniMapFrame", (228, 228), (16, -16), (0, 1), color="#E0E8F0A0"),
            ui("MiniMap", (220, 220), (20, -20), (0, 1), [{"type": "Image", "color": "#FFFFFF",
                                                          "sprite": {"texture": "rt:MiniMap"}}])]


def hud():
    children = dashboard() + balance() + minimap() + [key_hints(), notice(), steering_modes()]
    return obj("CarUI", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         {"type": "Canvas", "sortingOrder": 0},
                         {"type": "UIcarController", "Speed": ref("CarUI/Speed", "Text"),
                          "SpeedCaption": ref("CarUI/SpeedUnit", "Text"),
                          "Gear": ref("CarUI/Gear", "Text"), "RPM": ref("CarUI/RPM", "Image"),
                          "ChangeColorRPM": True, "RPMdefault": "#0000FF", "RPMover": "#FF0000"},
                         balance_display(),
                         {"type": "TouchControlsVisibility", "Controls": ref("CarUI/Controls")}],
               children=children)
