"""The settings screen and its controls page, in the shared theme. Any scene can hold them: the
start screen and the pause menu of every map do.

    panels, switches = settings_ui.build(parent, switches)

`parent` is the path of the canvas object the two pop-ups go under, `switches` the path of a plain
object whose children (returned in `switches`) open and close them; a button opens the settings
with call(switches + "/Settings", "PanelSwitch", "open").
"""
from .scenedata import call, obj, rect, ref
from . import theme
from .theme import ACCENT, DIM_TEXT, GREY, WHITE, text

SETTINGS = "SettingsScreen"
CONTROLS = "ControlsPage"

# Sliders and toggles carry no value of their own: a value set while the scene loads would fire
# their change calls. The screen shows the stored settings when it opens.

# (what, keyboard, gamepad): the README's "How to play" lists the same.
CONTROLS_TABLE = [
    ("Drive and steer", "Arrows or W A S D", "Left stick, triggers"),
    ("Handbrake", "Space", "A"),
    ("Pause / resume", "Escape", "Start"),
    ("Put the car on its wheels", "R", "Y"),
    ("Lights on / off", "L", "X"),
    ("Front camera (hold)", "B", "B"),
    ("Freeze / release the car", "P", "-"),
    ("Restart the time-trial lap", "Backspace", "Back"),
    ("Menus: move", "Tab, Shift+Tab, arrows", "D-pad or left stick"),
    ("Menus: press", "Return or Space", "A"),
    ("Menus: back", "Escape", "B or Back"),
    ("Fullscreen", "F11", "-"),
    ("Screenshot", "F12", "-"),
]


def open_call(switches, which=SETTINGS):
    return call(switches + "/" + which, "PanelSwitch", "open")


def _row(name, caption, y, control, value=None):
    kids = [text("Caption", caption, (-150, 0), size=(200, 36), font=21, color=DIM_TEXT, align="MiddleLeft"), control]
    if value:
        kids.append(value)
    return obj(name, [rect((540, 44))], children=kids, pos=(0, y))


def _slider(name, lo, hi, method, screen, step=5):
    return obj(name, [rect((230, 28)), {"type": "Image", "color": "#26303C"},
                      {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": True,
                       "keyStep": step, "onValueChanged": [call(screen, "SettingsScreen", method)]}],
               pos=(75, 0))


def _toggle(name, method, screen):
    return obj(name, [rect((230, 36)), {"type": "Toggle",
                                         "onValueChanged": [call(screen, "SettingsScreen", method)]}],
               pos=(75, 0))


def _choice(name, caption, method, screen):
    """A button that steps through a few choices; its label shows the current one."""
    return theme.button(name, caption, (75, 0), [call(screen, "SettingsScreen", method)], size=(230, 40), color=GREY,
                        font=18)


def _value(name="Value"):
    return text(name, "100%", (230, 0), size=(70, 36), font=21, color=WHITE, align="MiddleRight", bold=True)


def _heading(name, caption, y):
    return text(name, caption, (-150, y), size=(200, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True)


def settings_panel(parent, switches):
    screen = parent + "/" + SETTINGS
    left = screen + "/Sound"
    right = screen + "/Graphics"
    close = call(switches + "/" + SETTINGS, "PanelSwitch", "close")
    component = {
        "type": "SettingsScreen",
        "MasterVolume": ref(left + "/Master/Slider", "Slider"), "MasterValue": ref(left + "/Master/Value", "Text"),
        "MusicVolume": ref(left + "/Music/Slider", "Slider"), "MusicValue": ref(left + "/Music/Value", "Text"),
        "EffectsVolume": ref(left + "/Effects/Slider", "Slider"),
        "EffectsValue": ref(left + "/Effects/Value", "Text"),
        "Fullscreen": ref(left + "/Fullscreen/Toggle", "Toggle"), "Vsync": ref(left + "/Vsync/Toggle", "Toggle"),
        "WindowSizeValue": ref(left + "/Window/Button/Label", "Text"),
        "QualityValue": ref(right + "/Quality/Button/Label", "Text"),
        "Shadows": ref(right + "/Shadows/Toggle", "Toggle"),
        "DynamicResolution": ref(right + "/Dynamic/Toggle", "Toggle"),
        "RenderScale": ref(right + "/RenderScale/Slider", "Slider"),
        "RenderScaleValue": ref(right + "/RenderScale/Value", "Text"),
        "SpeedUnitValue": ref(right + "/Speed/Button/Label", "Text"),
        "TouchControlsValue": ref(right + "/Touch/Button/Label", "Text"),
        "TouchOptions": [ref(right + "/TouchHeading"), ref(right + "/Touch")],
    }
    # Each column is a FocusGroup: Tab goes down one column, then the other.
    column = [rect((540, 500)), {"type": "FocusGroup"}]
    sound = obj("Sound", column, pos=(-275, 0), children=[
        _heading("SoundHeading", "SOUND", 235),
        _row("Master", "Master volume", 195, _slider("Slider", 0, 100, "SetMasterVolume", screen), _value()),
        _row("Music", "Music", 147, _slider("Slider", 0, 100, "SetMusicVolume", screen), _value()),
        _row("Effects", "Sound effects", 99, _slider("Slider", 0, 100, "SetEffectsVolume", screen), _value()),
        _heading("DisplayHeading", "DISPLAY", 50),
        _row("Fullscreen", "Fullscreen", 10, _toggle("Toggle", "SetFullscreen", screen)),
        _row("Window", "Window size", -38, _choice("Button", "1280 x 720", "NextWindowSize", screen)),
        _row("Vsync", "V-sync", -86, _toggle("Toggle", "SetVsync", screen)),
    ])
    graphics = obj("Graphics", column, pos=(275, 0), children=[
        _heading("GraphicsHeading", "GRAPHICS", 235),
        _row("Quality", "Quality", 195, _choice("Button", "Automatic", "NextQuality", screen)),
        _row("Shadows", "Shadows", 147, _toggle("Toggle", "SetShadows", screen)),
        _row("Dynamic", "Dynamic resolution", 99, _toggle("Toggle", "SetDynamicResolution", screen)),
        _row("RenderScale", "Render scale", 51, _slider("Slider", 50, 100, "SetRenderScale", screen), _value()),
        _heading("HudHeading", "HUD", 2),
        _row("Speed", "Speed in", -38, _choice("Button", "mph", "NextSpeedUnit", screen)),
        # Shown once a touch screen has been used (SettingsScreen.TouchOptions).
        _heading("TouchHeading", "TOUCH", -90),
        _row("Touch", "Steering buttons", -130, _choice("Button", "With a touch screen", "NextTouchControls", screen)),
    ])
    buttons = [
        theme.button("ControlsButton", "CONTROLS", (-110, -255), [open_call(switches, CONTROLS)], size=(200, 52),
                     color=theme.BLUE),
        theme.button("BackButton", "BACK", (110, -255), [close], size=(200, 52), color=GREY),
    ]
    return theme.modal(SETTINGS, (0, 0), (1160, 620), [theme.band("Band", 285, 1160, "SETTINGS", theme.BLUE),
                                                        sound, graphics] + buttons,
                       extra=[component, theme.screen([left + "/Master/Slider"], cancel=screen + "/BackButton")])


def controls_page(parent, switches):
    page = parent + "/" + CONTROLS
    close = call(switches + "/" + CONTROLS, "PanelSwitch", "close")
    rows = [obj("Header", [rect((820, 34))], pos=(0, 215), children=[
        text("What", "", (-260, 0), size=(300, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
        text("Keyboard", "KEYBOARD", (60, 0), size=(260, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
        text("Gamepad", "GAMEPAD", (300, 0), size=(220, 30), font=18, color=ACCENT, align="MiddleLeft", bold=True),
    ])]
    for i, (what, keys, pad) in enumerate(CONTROLS_TABLE):
        rows.append(obj("Row%d" % i, [rect((820, 32))], pos=(0, 184 - 32 * i), children=[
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
