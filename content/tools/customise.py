"""Writes content/scenes/Customise.json: the customisation garage behind the animated main menu.

The cars on show sit on a slowly turning platform; the orbit camera looks at them. Every car has
interchangeable body kits, spoilers and wheel sets as generated parts; paints and neon colours are
plain colour textures on two shared materials. The menu's panels slide along the named paths laid
out under "MenuPaths"; their points are canvas pixels from the screen centre.

Run from the project root: python3 -m content.tools customise
"""
from . import cars
from . import help
from . import mapcatalogue
from . import scenedata
from .scenedata import call, mesh, write_scene
from . import theme
from . import twoplayer_menus
from .theme import BLUE, DIM_TEXT, GO, GREY, PANEL, WHITE


def obj(*args, **kwargs):
    return scenedata.obj(*args, digits=4, **kwargs)


# ---- cars ----------------------------------------------------------------------------------------

# The customisation list follows the shared car list, so a car's index here is its index in every
# index-spawned driving scene too.
CARS = cars.CARS
PAINTS = ["#c03020", "#2060c0", "#f0c020", "#20a050"]
PAINT_NAMES = ["Red", "Blue", "Yellow", "Green"]
NEONS = ["#00e0ff", "#ff2080", "#80ff20", "#ffffff"]
NEON_NAMES = ["Cyan", "Pink", "Lime", "White"]
STAGES = 3
KITS = ["Kit0", "Kit1", "Kit2"]
SPOILERS = ["Spoiler0", "Spoiler1", "Spoiler2"]
# Parts use only the shared car materials (cars.materials()), so any scene that builds the cars can
# build their parts too. None as the rim means the car's own trim colour.
WHEEL_SETS = [  # rim material, radius scale, tyre width
    ("CarRim", 1.0, 0.26),
    ("CarChrome", 1.06, 0.3),
    (None, 1.1, 0.34),
]
WHEELS = ["Set%d" % k for k in range(len(WHEEL_SETS))]






def car_path(name):
    return "Showroom/Turntable/Cars/" + name


def repaint(part, old, new):
    """The shared body material replaces the car's own paint, so the paint choice shows on it."""
    if isinstance(part, dict):
        if part.get("material") == old:
            return dict(part, material=new)
        return {k: repaint(v, old, new) for k, v in part.items()}
    if isinstance(part, list):
        return [repaint(v, old, new) for v in part]
    return part


def tuning_parts(c, paint="CarPaint"):
    """The interchangeable parts of car `c` (cars.tuning_parts): kits, spoilers, wheel sets."""
    return cars.tuning_parts(c, paint, KITS, SPOILERS, WHEELS, WHEEL_SETS)


def build_car(index, c):
    from . import livery  # it builds on this module's lists
    body = [repaint(p, cars.paint_material(c), "CarPaint") for p in cars.model_parts(c.name)
            if p["name"] not in ("Wheels", "Spoiler")]
    neon = livery.neon(c, car_path(c.name), active=True, digits=4, ground=0.07)  # on the turntable
    # Its lock, read as the start screen's garage reads it: a locked car is tuned, never driven.
    return obj(c.name, [cars.car_status(c.name)], children=body + [neon] + tuning_parts(c), active=(index == 0))


def part_refs(name, group, names):
    return [{"ref": "%s/%s/%s" % (car_path(name), group, n)} for n in names]


# ---- menu layout ---------------------------------------------------------------------------------

# element object name -> (in view, out of view) canvas positions
SPOTS = {
    "TopLeft": ((-470, 310), (-470, 460)),
    "BottomRight": ((300, -310), (300, -470)),
    "Arrow_Left": ((-560, 0), (-800, 0)),
    "Arrow_Right": ((560, 0), (800, 0)),
    "CustomTypes": ((0, -300), (0, -480)),
    "BottomLeft": ((-380, -170), (-380, -620)),
    "Center": ((0, 0), (0, -820)),
}

PATHS = {
    "TopLeft_Trans": "TopLeft",
    "BottomRight_Trans": "BottomRight",
    "Arrow_Left": "Arrow_Left",
    "Arrow_Right": "Arrow_Right",
    "CustomTypes": "CustomTypes",
    "BottomLeft_Trans": "BottomLeft",
    "Center_Trans": "Center",
}

# Every map, then the stadium (a level the menu knows by its name; it is never loaded).
LEVELS = [(m.title, m.scene) for m in mapcatalogue.MAPS] + [("Stadium", "staduim")]
MAP_SCENES = {m.scene for m in mapcatalogue.MAPS}
LEVEL_STEP = min(60, 240 // len(LEVELS))  # pixels between them: all above the back button
DRIVE = "Drive"  # the helper object with the DriveChoice
HELP_SWITCH = "HelpSwitch"


def xy(p):
    return [p[0], p[1], 0]


def rect(size, pos=None):
    return {"type": "RectTransform", "sizeDelta": list(size)}




def label(text, size=22, color=WHITE, width=200):
    return obj("Label", [rect((width, 40)), {"type": "Text", "text": text, "fontSize": size, "color": color,
                                              "bold": True}])


def button(name, text, pos, calls, size=(180, 48), color=BLUE, extra=None, font=22):
    comps = [rect(size), {"type": "Image", "color": color}, {"type": "Button", "onClick": calls}]
    comps += extra or []
    return obj(name, comps, children=[label(text, size=font, width=size[0], color=theme.label_color(color))],
               pos=xy(pos))


def panel(name, spot, size, children, color=PANEL, extra=None):
    out = SPOTS[spot][1]
    return obj(name, [rect(size), {"type": "Image", "color": color}] + (extra or []), children=children,
               pos=xy(out))


def title(text, y, size=28, name="Title", color=theme.ACCENT):
    return obj(name, [rect((460, 40)), {"type": "Text", "text": text, "fontSize": size, "color": color,
                                         "bold": True}], pos=(0, y, 0))


def keys(panel_name, focus, cancel):
    """The panel's MenuScreen: `focus` and `cancel` are paths below the canvas."""
    return theme.screen(["Canvas/" + f for f in focus], cancel="Canvas/" + cancel)


MENU = "MenuManager"
TUNER = "Customiser"


def menu_call(method, arg=None):
    return call(MENU, "MenuManager", method, arg)


def back_button(y, x=0):
    return button("Back", "BACK", (x, y), [menu_call("BackButton")], size=(140, 44), color=GREY)


def marked(b, size):
    """A tuning button with the bar that marks it as the stored choice (TuningChoiceMarker)."""
    b["children"].append(obj("Selected", [rect((size[0] - 16, 4)), {"type": "Image", "color": theme.ACCENT}],
                             pos=(0, -size[1] // 2 - 8, 0), active=False))
    return b


def marker(panel_name, prefix, count, suffix):
    return {"type": "TuningChoiceMarker", "Suffix": suffix,
            "Marks": [{"ref": "Canvas/%s/%s%d/Selected" % (panel_name, prefix, i)} for i in range(count)]}


def swatch_row(prefix, colors, names, y, component, method):
    return [marked(button("%s%d" % (prefix, i), names[i], (-165 + 110 * i, y),
                          [call(TUNER, component, method, i)], size=(100, 48), color=c, font=18), (100, 48))
            for i, c in enumerate(colors)]


def choice_row(prefix, text, count, y, component, method):
    return [marked(button("%s%d" % (prefix, i), "%s %d" % (text, i + 1), (-140 + 140 * i, y),
                          [call(TUNER, component, method, i)], size=(130, 44)), (130, 44)) for i in range(count)]



OPTIONS = "Canvas/OptionsPanel"


def sound_row(switch, y):
    """One sound switch of the options panel: ON/OFF labels and one button per state, the button of
    the current state shown (the settings panel swaps them)."""
    heading = "Music" if switch == "Music" else "Sound effects"
    # Laid out in the default state, on: the panel itself restores only the music display.
    chip = obj("Chip", [rect((130, 36)), {"type": "Image", "color": "#6B7686"}], pos=(60, 0, 0))
    on_text = obj("OnText", [rect((60, 36)), {"type": "Text", "text": "ON", "fontSize": 22, "color": "#FFFFFF",
                                               "bold": True}], pos=(30, 0, 0))
    off_text = obj("OffText", [rect((60, 36)), {"type": "Text", "text": "OFF", "fontSize": 22, "color": "#222222",
                                                 "bold": True}], pos=(90, 0, 0))
    on_button = button(switch + "ONButton", "TURN OFF", (195, 0), [call(OPTIONS, "AudioManager", switch + "OFFPressed")],
                       size=(130, 40), color=GREY)
    off_button = button(switch + "OFFButton", "TURN ON", (195, 0), [call(OPTIONS, "AudioManager", switch + "ONPressed")],
                        size=(130, 40), color=GO)
    off_button["active"] = False
    return obj(switch + "Row", [rect((520, 44))], children=[
        obj("Heading", [rect((200, 36)), {"type": "Text", "text": heading, "fontSize": 22, "color": DIM_TEXT,
                                          "alignment": "MiddleLeft"}], pos=(-150, 0, 0)),
        chip, on_text, off_text, on_button, off_button], pos=(0, y, 0))


def audio_manager():
    comp = {"type": "AudioManager"}
    for switch, text_key in (("Music", "MUSIC"), ("SFX", "SFX")):
        row = "%s/%sRow/" % (OPTIONS, switch)
        comp[switch + "ONButton"] = {"ref": row + switch + "ONButton"}
        comp[switch + "OFFButton"] = {"ref": row + switch + "OFFButton"}
        comp[text_key + "ONTEXT"] = {"ref": row + "OnText", "component": "Text"}
        comp[text_key + "OFFTEXT"] = {"ref": row + "OffText", "component": "Text"}
    return comp


def build_canvas():
    # The main Back climbs the menu and, from its main screen, leaves for the garage.
    top_left = panel("TopLeftBar", "TopLeft", (300, 70), [
        button("Back", "BACK", (-75, 0), [call(MENU, "MainMenuBack", "Back")], size=(140, 44), color=GREY),
        button("GarageButton", "GARAGE", (75, 0), [call("Canvas/TopLeftBar/GarageButton", "RaceSelect", "LoadScene")],
               size=(140, 44), color=GREY, extra=[{"type": "RaceSelect", "SceneToLoad": "Garage"}]),
    ], color="#00000000")
    # The balances as on the start screen, kept up to date by the HUD's display.
    coins = theme.balance("CoinBalance", theme.coin_icon, theme.COIN, pos=(265, 0))
    coins["components"] += [{"type": "CoinUiHandler"}, {
        "type": "BalanceDisplay", "CoinsText": {"ref": "Canvas/TopLeftBar/CoinBalance/Amount", "component": "Text"},
        "DiamondsText": {"ref": "Canvas/TopLeftBar/DiamondBalance/Amount", "component": "Text"}}]
    top_left["children"] += [coins, theme.balance("DiamondBalance", theme.diamond_icon, theme.DIAMOND, pos=(465, 0))]
    bottom = panel("BottomBar", "BottomRight", (640, 80), [
        button("CustomizeButton", "CUSTOMISE", (-210, 0), [menu_call("CustomizeButton")]),
        button("OptionsButton", "OPTIONS", (0, 0), [menu_call("Options")], color=GREY),
        button("PlayButton", "PLAY", (210, 0), [menu_call("LevelSelect")], color=GO),
    ])
    # The first half on the left, the rest (one more, for an odd count) on the right, spaced to fit.
    half = len(CARS) // 2
    rows = len(CARS) - half
    spacing = min(70, 180 / max(rows - 1, 1))
    top = spacing * (rows - 1) / 2

    def row_y(k):
        return round(top - spacing * k, 1)
    # Inside the screen's edge, whatever the car's name.
    left_cars = [button("Car%d" % i, "< " + CARS[i].title, (0, row_y(i)), [call(TUNER, "CarSelect", "SelectCar", i)],
                        size=(160, 48), font=18) for i in range(half)]
    right_cars = [button("Car%d" % i, CARS[i].title + " >", (0, row_y(i - half)),
                         [call(TUNER, "CarSelect", "SelectCar", i)], size=(160, 48), font=18)
                  for i in range(half, len(CARS))]
    arrow_left = panel("ArrowLeft", "Arrow_Left", (200, 240), left_cars, color="#00000000")
    arrow_right = panel("ArrowRight", "Arrow_Right", (200, 240), right_cars, color="#00000000")
    back = "TopLeftBar/Back"
    custom_types = panel("CustomTypesBar", "CustomTypes", (640, 80), [
        button("TiresButton", "WHEELS", (-210, 0), [menu_call("TirePanelButton")]),
        button("PaintButton", "PAINT", (0, 0), [menu_call("PaintPanelButton")]),
        button("BodyButton", "BODY & STAGE", (210, 0), [menu_call("SusPanelButton")]),
    ], extra=[keys("CustomTypesBar", ["CustomTypesBar/TiresButton"], back)])
    tire = panel("TirePanel", "BottomLeft", (480, 200), [title("Wheels", 60)] +
                 choice_row("Wheels", "Set", len(WHEEL_SETS), -10, "BodyTuning", "SetWheels"),
                 extra=[keys("TirePanel", ["TirePanel/Wheels0"], back),
                        marker("TirePanel", "Wheels", len(WHEEL_SETS), "_Wheels")])
    paint = panel("PaintPanel", "BottomLeft", (480, 260), [title("Paint", 100)] +
                  swatch_row("Paint", PAINTS, PAINT_NAMES, 40, "PaintTuning", "SetPaint") +
                  [title("Neon", -20, 22, "NeonTitle")] +
                  swatch_row("Neon", NEONS, NEON_NAMES, -80, "PaintTuning", "SetNeonPaint"),
                  extra=[keys("PaintPanel", ["PaintPanel/Paint0"], back),
                         marker("PaintPanel", "Paint", len(PAINTS), "_BodyPaint"),
                         marker("PaintPanel", "Neon", len(NEONS), "_NeonColor")])
    sus = panel("SusPanel", "BottomLeft", (480, 300), [title("Body kit", 120, 22, "KitTitle")] +
                choice_row("Kit", "Kit", 3, 75, "BodyTuning", "SetKit") +
                [title("Spoiler", 25, 22, "SpoilerTitle")] + choice_row("Spoiler", "Spoiler", 3, -20, "BodyTuning", "SetSpoiler") +
                [title("Performance", -70, 22, "StageTitle")] +
                choice_row("Stage", "Stage", STAGES, -115, "PerformancesTuning", "SetPerformance"),
                extra=[keys("SusPanel", ["SusPanel/Kit0"], back), marker("SusPanel", "Kit", len(KITS), "_BodyKit"),
                       marker("SusPanel", "Spoiler", len(SPOILERS), "_Spoiler"),
                       marker("SusPanel", "Stage", STAGES, "_PerformanceStage")])
    options = panel("OptionsPanel", "Center", (560, 420), [
        title("Options", 170),
        sound_row("Music", 110),
        sound_row("SFX", 50),
        title("Revline, made by a small team. Thanks for playing!", -10, 18, "Credits"),
        button("HelpButton", "HOW TO PLAY", (0, -70), [call(HELP_SWITCH, "PanelSwitch", "open")], size=(300, 48)),
        back_button(-160),
    ], extra=[keys("OptionsPanel", ["OptionsPanel/MusicRow/MusicONButton", "OptionsPanel/MusicRow/MusicOFFButton"],
                   "OptionsPanel/Back")])
    options["components"].append(audio_manager())
    def level_button(i, text, arg):
        calls = [menu_call("LevelLoad", arg)]
        if arg in MAP_SCENES:
            calls.insert(0, call(DRIVE, "DriveChoice", "ChooseLevel", arg))
        return button("Level" + arg, text.upper(), (0, 100 - LEVEL_STEP * i), calls, size=(300, 48))

    levels = panel("LevelSelectPanel", "Center", (560, 420), [
        title("Choose a level", 170),
        title("", 136, 18, "CarNote", color=theme.ACCENT)] +
        [level_button(i, text, arg) for i, (text, arg) in enumerate(LEVELS)] + [back_button(-160)],
        extra=[keys("LevelSelectPanel", ["LevelSelectPanel/Level" + LEVELS[0][1], "LevelSelectPanel/Back"],
                    "LevelSelectPanel/Back")])

    # On the stadium panel the menu's Singleplayer would leave that panel on screen, so both of its
    # buttons go on to the stadium's own mode panel.
    # MULTIPLAYER opens the two players' set-up on the level chosen.
    def network_panel(name, heading, single_op="Singleplayer"):
        return panel(name, "Center", (560, 420), [
            title(heading, 170),
            button("SingleButton", "SINGLE PLAYER", (0, 60), [menu_call(single_op)], size=(260, 48)),
            button("MultiButton", "MULTIPLAYER", (0, 0), [call(DRIVE, "DriveChoice", "Multiplayer")], size=(260, 48)),
            back_button(-160),
        ], extra=[keys(name, [name + "/SingleButton"], name + "/Back")])

    def modes_panel(name):
        modes = [("FreeRoam", "FREE ROAM", "FreeRoam"), ("TimeTrial", "TIME TRIAL", "TimeTrial"),
                 ("Race", "RACE", "Race")]
        return panel(name, "Center", (560, 420), [title("", 170, name="Title")] + [
            button(b, caption, (0, 90 - 64 * i), [call(DRIVE, "DriveChoice", op)], size=(320, 52), color=GO)
            for i, (b, caption, op) in enumerate(modes)] + [back_button(-160)],
            extra=[keys(name, [name + "/FreeRoam", name + "/Back"], name + "/Back")])

    def coming_panel(name, heading, body):
        return panel(name, "Center", (560, 420), [
            title(heading, 170),
            title(body, 40, 20, "Body", color=WHITE),
            back_button(-160),
        ], extra=[keys(name, [name + "/Back"], name + "/Back")])

    # The car being tuned, named as on the start screen, in line with the top bar.
    car_title = theme.image("CarTitle", (450, 310), (320, 52), PANEL, children=[
        theme.text("Label", CARS[0].title, (0, 0), size=(300, 44), font=28, bold=True)])
    children = [car_title, top_left, bottom, arrow_left, arrow_right, custom_types, tire, paint, sus, options, levels,
                network_panel("NetworkSinglePanel", "Ready to race"),
                network_panel("NetworkPanel", "Stadium", single_op="Multiplayer"),
                modes_panel("ModesPanel"),
                coming_panel("ModePanel", "Stadium", "The stadium is being built: coming soon."),
                help.panel("Canvas", HELP_SWITCH)]
    children += twoplayer_menus.panels("Canvas", None)
    # The main menu by keyboard: it opens on Play; Escape is the main Back.
    canvas = obj("Canvas", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                            {"type": "Canvas", "sortingOrder": 0},
                            theme.screen(["Canvas/BottomBar/PlayButton"], cancel="Canvas/" + back, modal=False)],
                 children=children)
    return canvas


def drive_choice():
    """The level and mode panels' way to drive (DriveChoice)."""
    levels = [{"scene": scene, "caption": text.upper(), "button": {"ref": "Canvas/LevelSelectPanel/Level" + scene,
                                                                    "component": "Button"},
               "label": {"ref": "Canvas/LevelSelectPanel/Level%s/Label" % scene, "component": "Text"}}
              for text, scene in LEVELS if scene in MAP_SCENES]
    modes = "Canvas/ModesPanel/"
    return obj(DRIVE, [{"type": "DriveChoice", "Levels": levels, "Cars": {"ref": TUNER, "component": "CarSelect"},
                        "CarNote": {"ref": "Canvas/LevelSelectPanel/CarNote", "component": "Text"},
                        "ModeTitle": {"ref": modes + "Title", "component": "Text"},
                        "FreeRoamButton": {"ref": modes + "FreeRoam", "component": "Button"},
                        "TimeTrialButton": {"ref": modes + "TimeTrial", "component": "Button"},
                        "RaceButton": {"ref": modes + "Race", "component": "Button"},
                        "TwoPlayers": {"ref": twoplayer_menus.HELPER, "component": "TwoPlayerSetup"}}])


UIE = {
    "back": "TopLeftBar", "bottomBar": "BottomBar", "arrowRight": "ArrowRight", "arrowLeft": "ArrowLeft",
    "tirePanel": "TirePanel", "paintPanel": "PaintPanel", "susPanel": "SusPanel", "customTypes": "CustomTypesBar",
    "options": "OptionsPanel", "levelSelect": "LevelSelectPanel", "networkSingle": "NetworkSinglePanel",
    "network": "NetworkPanel", "modes": "ModesPanel", "mode": "ModePanel",
}


def build_paths():
    paths = []
    for name, spot in PATHS.items():
        inside, outside = SPOTS[spot]
        paths.append(obj(name, [{"type": "TweenPath", "points": [xy(outside), xy(inside)]}]))
        paths.append(obj(name + "_R", [{"type": "TweenPath", "points": [xy(inside), xy(outside)]}]))
    return obj("MenuPaths", children=paths)


# ---- camera --------------------------------------------------------------------------------------

FOCUS = (0, 0.7, 0)
# The other front quarter: the nose points right, clear of the tuning panels at the bottom left.
CAM_PITCH, CAM_YAW, CAM_DISTANCE = 12.0, -theme.FRONT_QUARTER_YAW, 7.0


def build_scene():
    from . import livery
    materials = cars.materials()
    materials.update(livery.materials())
    materials.update({
        "CarPaint": {"color": "#ffffff", "textures": {"_MainTex": "color:" + PAINTS[0]}},
        "Floor": {"color": "#505560"},
        "Platform": {"color": "#30343c"},
    })
    car_objects = [build_car(i, c) for i, c in enumerate(CARS)]
    showroom = obj("Showroom", [{"type": "GlobalCollection"}], children=[
        obj("Floor", mesh("plane", "Floor"), scale=(4, 1, 4)),
        obj("Focus", pos=FOCUS),
        obj("Turntable", [{"type": "CameraRotator", "speed": 6}], children=[
            obj("Disc", mesh("cylinder", "Platform"), pos=(0, 0.02, 0), scale=(6, 0.04, 6)),
            obj("Cars", children=car_objects),
        ]),
    ])
    camera = obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 50},
        {"type": "AudioListener"},
        {"type": "CameraOrbit", "target": {"ref": "Showroom/Focus"}, "distance": CAM_DISTANCE,
         "minDistance": 3, "maxDistance": 12, "yMinLimit": 0, "yMaxLimit": 60},
    ], pos=theme.orbit_position(FOCUS, CAM_DISTANCE, CAM_PITCH, CAM_YAW), rot=(CAM_PITCH, CAM_YAW, 0))
    sun = obj("Sun", [{"type": "Light", "lightType": "directional", "intensity": 1.1}], rot=(50, -30, 0))
    lamp = obj("Lamp", [{"type": "Light", "lightType": "point", "range": 12, "intensity": 0.8}], pos=(0, 4, 0))

    tuner = obj(TUNER, [
        {"type": "CarSelect",
         "carList": [{"name": c.title, "CarMesh": {"ref": car_path(c.name)}} for c in CARS],
         "Paint": {"ref": TUNER, "component": "PaintTuning"},
         "Body": {"ref": TUNER, "component": "BodyTuning"},
         "Performance": {"ref": TUNER, "component": "PerformancesTuning"},
         "Title": {"ref": "Canvas/CarTitle/Label", "component": "Text"}},
        {"type": "BodyTuning",
         "CarList": [{"name": c.title,
                      "Kits": part_refs(c.name, "Kits", KITS),
                      "Spoilers": part_refs(c.name, "Spoilers", SPOILERS),
                      "Wheels": part_refs(c.name, "Wheels", WHEELS)}
                     for c in CARS]},
        {"type": "PaintTuning",
         "Colors": [{"texture": "color:" + c} for c in PAINTS], "CarMaterial": {"material": "CarPaint"},
         "StockColors": [{"texture": "color:" + c.paint} for c in CARS],
         "NeonColors": [{"texture": "color:" + c} for c in NEONS], "NeonMaterial": {"material": "Neon"}},
        {"type": "PerformancesTuning"},
    ])
    menu = obj(MENU, [{"type": "MenuManager", "uie": {k: {"ref": "Canvas/" + v} for k, v in UIE.items()}},
                      {"type": "MainMenuBack", "menu": {"ref": MENU, "component": "MenuManager"}, "scene": "Garage"}])
    return {"materials": materials,
            "objects": [camera, sun, lamp, showroom, tuner, build_canvas(), build_paths(), menu, drive_choice(),
                        help.switch(HELP_SWITCH, "Canvas")] + twoplayer_menus.helpers("Canvas")}


def main():
    write_scene("Customise", build_scene())


if __name__ == "__main__":
    main()
