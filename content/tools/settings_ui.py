"""The settings screen and its controls page, in the shared theme. Any scene can hold them: the
start screen and the pause menu of every map do.

    panels, switches = settings_ui.build(parent, switches)

`parent` is the path of the canvas object the two pop-ups go under, `switches` the path of a plain
object whose children (returned in `switches`) open and close them; a button opens the settings
with call(switches + "/Settings", "PanelSwitch", "open").
"""
from scenedata import call, obj, rect, ref
import theme
from theme import ACCENT, DIM_TEXT, GREY, WHITE, text

SETTINGS = "SettingsScreen"
CONTROLS = "ControlsPage"

# Sliders and toggles carry no value of their own: a value set while the scene loads would fire
# their change calls. The screen shows the stored settings when it opens.

# (what, keyboard, gamepad): the README's "How to play" lists the same.
CONTROLS_TABLE = [
    ("Drive and steer", "Arrows or W A S D", "Left stick, triggers"),
    ("Handbrake", "Space", "A"),
    ("Pause / resume", "Escape", "Start or Back"),
    ("Put the car on its wheels", "R", "Y"),
    ("Lights on / off", "L", "X"),
    ("Front camera (hold)", "B", "B"),
    ("Freeze / release the car", "P", "-"),
    ("Menus: move", "Tab, Shift+Tab, arrows", "D-pad or left stick"),
    ("Menus: press", "Return or Space", "A"),
    ("Menus: back", "Escape", "B"),
    ("Fullscreen", "F11", "-"),
    ("Screenshot", "F12", "-"),
]


def open_call(switches, which=SETTINGS):
    return call(switches + "/" + which, "PanelSwitch", "open")


def _row(name, caption, y, control, value=None):
    kids = [text("Caption", caption, (-200, 0), size=(240, 36), font=22, color=DIM_TEXT, align="MiddleLeft"), control]
    if value:
        kids.append(value)
    return obj(name, [rect((700, 44))], children=kids, pos=(0, y))


def _slider(name, lo, hi, method, screen, step=5):
    return obj(name, [rect((300, 28)), {"type": "Image", "color": "#26303C"},
                      {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": True,
                       "keyStep": step, "onValueChanged": [call(screen, "SettingsScreen", method)]}],
               pos=(90, 0))


def _toggle(name, method, screen):
    return obj(name, [rect((300, 36)), {"type": "Toggle",
                                              "onValueChanged": [call(screen, "SettingsScreen", method)]}],
               pos=(90, 0))


def _value(name="Value"):
    return text(name, "100%", (290, 0), size=(90, 36), font=22, color=WHITE, align="MiddleRight", bold=True)


def _heading(name, caption, y):
    return text(name, caption, (-200, y), size=(240, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True)


def settings_panel(parent, switches):
    screen = parent + "/" + SETTINGS
    rows = screen + "/Rows"
    close = call(switches + "/" + SETTINGS, "PanelSwitch", "close")
    component = {
        "type": "SettingsScreen",
        "MasterVolume": ref(rows + "/Master/Slider", "Slider"), "MasterValue": ref(rows + "/Master/Value", "Text"),
        "MusicVolume": ref(rows + "/Music/Slider", "Slider"), "MusicValue": ref(rows + "/Music/Value", "Text"),
        "EffectsVolume": ref(rows + "/Effects/Slider", "Slider"),
        "EffectsValue": ref(rows + "/Effects/Value", "Text"),
        "Fullscreen": ref(rows + "/Fullscreen/Toggle", "Toggle"), "Vsync": ref(rows + "/Vsync/Toggle", "Toggle"),
        "Shadows": ref(rows + "/Shadows/Toggle", "Toggle"),
        "RenderScale": ref(rows + "/RenderScale/Slider", "Slider"),
        "RenderScaleValue": ref(rows + "/RenderScale/Value", "Text"),
        "TouchControlsValue": ref(rows + "/Touch/Button/Label", "Text"),
    }
    body = obj("Rows", [rect((700, 480))], pos=(0, 10), children=[
        _heading("SoundHeading", "SOUND", 215),
        _row("Master", "Master volume", 180, _slider("Slider", 0, 100, "SetMasterVolume", screen), _value()),
        _row("Music", "Music", 135, _slider("Slider", 0, 100, "SetMusicVolume", screen), _value()),
        _row("Effects", "Sound effects", 90, _slider("Slider", 0, 100, "SetEffectsVolume", screen), _value()),
        _heading("DisplayHeading", "DISPLAY", 45),
        _row("Fullscreen", "Fullscreen", 10, _toggle("Toggle", "SetFullscreen", screen)),
        _row("Vsync", "V-sync", -35, _toggle("Toggle", "SetVsync", screen)),
        _heading("GraphicsHeading", "GRAPHICS", -80),
        _row("Shadows", "Shadows", -115, _toggle("Toggle", "SetShadows", screen)),
        _row("RenderScale", "Render scale", -160, _slider("Slider", 50, 100, "SetRenderScale", screen), _value()),
        _row("Touch", "Touch controls", -210,
             theme.button("Button", "With a touch screen", (90, 0), [call(screen, "SettingsScreen", "NextTouchControls")],
                          size=(300, 40), color=GREY, font=18)),
    ])
    buttons = [
        theme.button("ControlsButton", "CONTROLS", (-100, -265), [open_call(switches, CONTROLS)], size=(180, 48),
                     color=theme.BLUE),
        theme.button("BackButton", "BACK", (100, -265), [close], size=(180, 48), color=GREY),
    ]
    return theme.modal(SETTINGS, (0, 0), (760, 620), [theme.band("Band", 285, 760, "SETTINGS", theme.BLUE), body] + buttons,
                       extra=[component, theme.screen([rows + "/Master/Slider"], cancel=screen + "/BackButton")])


def controls_page(parent, switches):
    page = parent + "/" + CONTROLS
    close = call(switches + "/" + CONTROLS, "PanelSwitch", "close")
    rows = [obj("Header", [rect((820, 34))], pos=(0, 215), children=[
        text("What", "", (-260, 0), size=(300, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
        text("Keyboard", "KEYBOARD", (60, 0), size=(260, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
        text("Gamepad", "GAMEPAD", (300, 0), size=(220, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
    ])]
    for i, (what, keys, pad) in enumerate(CONTROLS_TABLE):
        rows.append(obj("Row%d" % i, [rect((820, 32))], pos=(0, 180 - 34 * i), children=[
            text("What", what, (-260, 0), size=(300, 30), font=19, color=DIM_TEXT, align="MiddleLeft"),
            text("Keyboard", keys, (60, 0), size=(260, 30), font=19, align="MiddleLeft", bold=True),
            text("Gamepad", pad, (300, 0), size=(220, 30), font=19, align="MiddleLeft", bold=True),
        ]))
    return theme.modal(CONTROLS, (0, 0), (880, 620), [theme.band("Band", 285, 880, "CONTROLS", theme.BLUE)] + rows + [
        theme.button("BackButton", "BACK", (0, -265), [close], size=(180, 48), color=GREY),
    ], extra=[theme.screen([page + "/BackButton"], cancel=page + "/BackButton")])


def build(parent, switches):
    panels = [settings_panel(parent, switches), controls_page(parent, switches)]
    toggles = [obj(name, [{"type": "PanelSwitch", "panel": ref(parent + "/" + name)}]) for name in (SETTINGS, CONTROLS)]
    return panels, toggles
