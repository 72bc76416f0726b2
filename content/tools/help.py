"""The help the game ships with: how to play, shown in the game itself (the customisation garage's
Options, HELP), so it works offline, by keyboard and by gamepad. README.md's "How to play" says the
same at more length.
"""
from . import theme
from .scenedata import call, obj
from .theme import ACCENT, GREY, WHITE, text

PANEL = "HelpPanel"

# (heading, lines) in reading order: two columns of sections.
SECTIONS = [
    ("Garage", [
        "Left / Right browse the cars.",
        "SELECT drives the car on show, UNLOCK buys it.",
        "UPGRADE: top speed, braking, torque (free).",
        "CUSTOMISE CAR: paint, neon, wheels, kit.",
    ]),
    ("Maps", [
        "Buy Airport and Off-Road on the map choice,",
        "or watch an advert for a free run.",
        "Drive through coins and diamonds to earn them.",
    ]),
    ("Driving", [
        "Arrows or W A S D drive, Space: handbrake.",
        "Escape pauses: the car and the clocks stop.",
        "R: back on the wheels   L: lights   B: front view.",
        "Pad: stick and triggers, A handbrake, Start pause.",
    ]),
    ("Time trial and races", [
        "Drive through the start gate, then each glowing",
        "gate in turn and back: medals pay coins.",
        "Backspace (pad Back) starts a fresh lap.",
    ]),
    ("Menus", [
        "Tab or the arrows move, Return or Space press,",
        "Escape goes back (pad: d-pad, A, B).",
    ]),
    ("Sound and settings", [
        "The music and sound switches and the volume",
        "sliders are one control: 0 is off.",
    ]),
]


def panel(canvas, switch):
    """The help pop-up under `canvas`, opened and closed by the PanelSwitch at `switch`."""
    path = canvas + "/" + PANEL
    columns = [SECTIONS[0::2], SECTIONS[1::2]]
    body = []
    n = 0
    for col, sections in enumerate(columns):
        x = -215 + 430 * col
        y = 175
        for heading, lines in sections:
            n += 1
            body.append(text("Heading%d" % n, heading, (x, y), size=(400, 30), font=20, color=ACCENT,
                             bold=True, align="MiddleLeft"))
            y -= 30
            for line in lines:
                n += 1
                body.append(text("Line%d" % n, line, (x, y), size=(400, 26), font=16, color=WHITE,
                                 align="MiddleLeft"))
                y -= 24
            y -= 14
    close = call(switch, "PanelSwitch", "close")
    return theme.modal(PANEL, (0, 0), (900, 560), [
        theme.band("Band", 255, 900, "How to play", theme.BLUE),
    ] + body + [
        theme.button("CloseButton", "OK", (0, -235), [close], size=(160, 50), color=GREY),
    ], extra=[theme.screen([path + "/CloseButton"], cancel=path + "/CloseButton")])


def switch(name, canvas):
    return obj(name, [{"type": "PanelSwitch", "panel": {"ref": canvas + "/" + PANEL}}])
