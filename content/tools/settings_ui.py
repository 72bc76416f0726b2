"""The settings screen and its controls page, in the shared theme. Any scene can hold them: the
start screen and the pause menu of every map do.

    panels, switches = settings_ui.build(parent, switches)

`parent` is the path of the canvas object the two pop-ups go under, `switches` the path of a plain
object whose children (returned in `switches`) open and close them; a button opens the settings
with call(switches + "/Settings", "PanelSwitch", "open").
"""
from .scenedata import call, obj, rect, ref
from . import theme
from .theme import ACCENT, DIM_TEXT, GREY, RED, WHITE, text

SETTINGS = "SettingsScreen"
CONTROLS = "ControlsPage"

# Sliders and toggles carry no value of their own: a value set while the scene loads would fire
# their change calls. The screen shows the stored settings when it opens.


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


def _choice(name, caption, method, screen, component="SettingsScreen"):
    """A button that steps through a few choices; its label shows the current one."""
    return theme.button(name, caption, (75, 0), [call(screen, component, method)], size=(230, 40), color=GREY,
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
        "SplitScreenValue": ref(left + "/Split/Button/Label", "Text"),
        "TouchControlsValue": ref(right + "/Touch/Button/Label", "Text"),
        "TouchOptions": [ref(right + "/TouchHeading"), ref(right + "/Touch")],
    }
    # Each column is a FocusGroup: Tab goes down one column, then the other.
    column = [rect((540, 600)), {"type": "FocusGroup"}]
    sound = obj("Sound", column, pos=(-275, 0), children=[
        _heading("SoundHeading", "SOUND", 235),
        _row("Master", "Master volume", 195, _slider("Slider", 0, 100, "SetMasterVolume", screen), _value()),
        _row("Music", "Music", 147, _slider("Slider", 0, 100, "SetMusicVolume", screen), _value()),
        _row("Effects", "Sound effects", 99, _slider("Slider", 0, 100, "SetEffectsVolume", screen), _value()),
        _heading("DisplayHeading", "DISPLAY", 50),
        _row("Fullscreen", "Fullscreen", 10, _toggle("Toggle", "SetFullscreen", screen)),
        _row("Window", "Window size", -38, _choice("Button", "1280 x 720", "NextWindowSize", screen)),
        _row("Vsync", "V-sync", -86, _toggle("Toggle", "SetVsync", screen)),
        # Where two players' views go.
        _row("Split", "Two players", -134, _choice("Button", "By window width", "NextSplitScreen", screen)),
    ])
    graphics = obj("Graphics", column, pos=(275, 0), children=[
        _heading("GraphicsHeading", "GRAPHICS", 235),
        _row("Quality", "Quality", 195, _choice("Button", "Automatic", "NextQuality", screen)),
        _row("Shadows", "Shadows", 147, _toggle("Toggle", "SetShadows", screen)),
        _row("Dynamic", "Dynamic resolution", 99, _toggle("Toggle", "SetDynamicResolution", screen)),
        _row("RenderScale", "Render scale", 51, _slider("Slider", 50, 100, "SetRenderScale", screen), _value()),
        _heading("HudHeading", "HUD", 2),
        _row("Speed", "Speed in", -38, _choice("Button", "mph", "NextSpeedUnit", screen)),
        # The rivals' pace and catch-up help, kept in the progress store (RaceSetup).
        _heading("RacingHeading", "RACING", -86),
        _row("Difficulty", "Race difficulty", -126, _choice("Button", "Normal", "NextDifficulty", screen, "RaceSetup")),
        _row("CatchUp", "Catch-up help", -174, _choice("Button", "Off", "ToggleCatchUp", screen, "RaceSetup")),
        # Shown once a touch screen has been used (SettingsScreen.TouchOptions).
        _heading("TouchHeading", "TOUCH", -222),
        _row("Touch", "Steering buttons", -262, _choice("Button", "With a touch screen", "NextTouchControls", screen)),
    ])
    racing = {"type": "RaceSetup", "difficultyText": ref(right + "/Difficulty/Button/Label", "Text"),
              "catchUpText": ref(right + "/CatchUp/Button/Label", "Text")}
    buttons = [
        theme.button("ControlsButton", "CONTROLS", (-110, -315), [open_call(switches, CONTROLS)], size=(200, 52),
                     color=theme.BLUE),
        theme.button("BackButton", "BACK", (110, -315), [close], size=(200, 52), color=GREY),
    ]
    return theme.modal(SETTINGS, (0, 0), (1160, 700), [theme.band("Band", 325, 1160, "SETTINGS", theme.BLUE),
                                                        sound, graphics] + buttons,
                       extra=[component, racing,
                              theme.screen([left + "/Master/Slider"], cancel=screen + "/BackButton")])


# Every bindable action in settings.json's names, in the page's order (ControlsScreen fills in
# their captions and inputs).
ACTIONS = ["throttle", "brake", "steer left", "steer right", "handbrake", "nitro", "reset car", "lights",
           "front camera", "pause", "restart lap", "freeze car"]
SLOT_X = [-95, 75, 265, 435]  # key 1, key 2, gamepad 1, gamepad 2
ROW_TOP = 225
ROW_STEP = 36
HELP = ("Return or click: change    Delete: clear    Menus: arrows, Tab, Return, Escape (d-pad, A, B)    "
        "F11: fullscreen    F12: screenshot")


def _slot(name, x, page, index):
    return theme.button(name, "-", (x, 0), [call(page, "ControlsScreen", "Capture", index)], size=(160, 30),
                        color=GREY, font=16)


def controls_page(parent, switches):
    page = parent + "/" + CONTROLS
    close = call(switches + "/" + CONTROLS, "PanelSwitch", "close")
    header = obj("Header", [rect((1040, 30))], pos=(0, 262), children=[
        text("Action", "ACTION", (-350, 0), size=(300, 28), font=17, color=ACCENT, align="MiddleLeft", bold=True),
        text("Keyboard", "KEYBOARD", (-10, 0), size=(330, 28), font=17, color=ACCENT, bold=True),
        text("Gamepad", "GAMEPAD", (350, 0), size=(330, 28), font=17, color=ACCENT, bold=True),
    ])
    rows, records = [], []
    for i, action in enumerate(ACTIONS):
        path = page + "/Rows/Row%d" % i
        slots = [_slot(name, x, page, i * 4 + k) for k, (name, x) in enumerate(zip(["Key1", "Key2", "Pad1", "Pad2"],
                                                                                  SLOT_X))]
        rows.append(obj("Row%d" % i, [rect((1040, 32))], pos=(0, ROW_TOP - ROW_STEP * i), children=[
            text("Caption", "", (-350, 0), size=(300, 30), font=19, color=DIM_TEXT, align="MiddleLeft")] + slots))
        records.append({"action": action, "caption": ref(path + "/Caption", "Text"),
                        "slots": [ref(path + "/" + s["name"]) for s in slots]})
    prompt = theme.modal("Prompt", (0, 0), (600, 230), [
        theme.band("Band", 90, 600, "Change a key", theme.BLUE),
        text("Text", "", (0, 0), size=(560, 70), font=24, color=WHITE, bold=True),
        text("Hint", "", (0, -65), size=(560, 30), font=18, color=DIM_TEXT),
    ])
    component = {"type": "ControlsScreen", "rows": records, "prompt": ref(page + "/Prompt"),
                 "promptTitle": ref(page + "/Prompt/Band/Heading", "Text"),
                 "promptText": ref(page + "/Prompt/Text", "Text"), "promptHint": ref(page + "/Prompt/Hint", "Text"),
                 "conflictText": ref(page + "/Conflicts", "Text"),
                 "resetLabel": ref(page + "/ResetButton/Label", "Text"), "slotColor": GREY, "conflictColor": RED}
    # As wide as the settings screen it covers.
    return theme.modal(CONTROLS, (0, 0), (1160, 660), [
        theme.band("Band", 305, 1160, "CONTROLS", theme.BLUE), header,
        obj("Rows", [rect((1040, 440))], children=rows),
        # Names the inputs bound to two actions; their buttons show in the conflict colour.
        text("Conflicts", "", (0, -212), size=(1040, 26), font=17, color="#FF8A78", bold=True),
        text("Help", HELP, (0, -242), size=(1040, 24), font=15, color=DIM_TEXT),
        theme.button("ResetButton", "RESET TO DEFAULTS", (-130, -290), [call(page, "ControlsScreen", "ResetToDefaults")],
                     size=(300, 48), color=RED, font=20),
        theme.button("BackButton", "BACK", (150, -290), [close], size=(200, 48), color=GREY),
        prompt,
    ], extra=[component, theme.screen([page + "/Rows/Row0/Key1"], cancel=page + "/BackButton")])


def build(parent, switches):
    panels = [settings_panel(parent, switches), controls_page(parent, switches)]
    toggles = [obj(name, [{"type": "PanelSwitch", "panel": ref(parent + "/" + name)}]) for name in (SETTINGS, CONTROLS)]
    return panels, toggles
