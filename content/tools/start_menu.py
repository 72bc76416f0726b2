"""What turns the garage into the start screen: the name of the car on show, a menu to every other
part of the game (customisation, test track, showroom, wheel showroom, settings), Quit with its
"Quit Revline?" question, the message that says why a map cannot be unlocked, and the MenuScreen
that makes the screen work by keyboard and gamepad (Left / Right browse the cars).
"""
from . import cars
from .scenedata import call, obj, ref
from . import settings_ui
from . import theme
from . import twoplayer_menus
from .theme import ACCENT, GREY, PANEL, RED, WHITE, text

HELPERS = "StartMenu"
MAP_NOTICE = "Canvas/MapNotice"
SAVING_NOTICE = "Canvas/SavingNotice"
CAR_NAME = "Canvas/CarName"

# (object name, caption, scene) of the menu's scene buttons, top to bottom.
DESTINATIONS = [
    ("CustomiseButton", "CUSTOMISE CAR", "Customise"),
    ("TestTrackButton", "TEST TRACK", "TestTrack"),
    ("ShowroomButton", "SHOWROOM", "Showroom"),
    ("WheelShowroomButton", "WHEEL SHOWROOM", "WheelShowroom"),
]


ORBIT_TARGET = "CameraTarget"


def orbit_target():
    """The point the garage camera orbits: on its line of sight, about the middle of the car."""
    return obj(ORBIT_TARGET, pos=(0, 1.086, 0.044))


def garage_orbit():
    """Drag (mouse or finger) to turn round the car, wheel or pinch to zoom, right-drag to pan."""
    return {"type": "CameraOrbit", "target": ref(ORBIT_TARGET), "minDistance": 4, "maxDistance": 12,
            "yMinLimit": 2, "yMaxLimit": 40}


def _switch(name):
    return HELPERS + "/" + name


def root_screen(canvas):
    """The start screen: it opens on the button that plays the car on show (or buys it)."""
    return theme.screen([canvas + "/BottomBar/PlayButton", canvas + "/LockPanel/UnlockButton",
                         canvas + "/RightButton"],
                        cancel=canvas + "/QuitButton", modal=False,
                        previous=canvas + "/LeftButton", next_=canvas + "/RightButton")


def car_price_notice(path):
    """The parts of the garage's not-enough window that say which currency is short and by how much."""
    return [{"type": "MessageBox", "Heading": ref(path + "/Band/Heading", "Text"), "Body": ref(path + "/Body", "Text")},
            {"type": "CarPriceNotice", "cars": ref(CAR_NAME, "CarTitles"), "message": ref(path, "MessageBox")}]


def _menu(click):
    buttons = []
    for i, (name, caption, scene) in enumerate(DESTINATIONS):
        calls = [click]
        if scene == "Customise":
            calls.insert(0, call(_switch("CustomiseCar"), "CustomiseCarOnShow", "Choose"))
        buttons.append(theme.button(name, caption, (0, 130 - 52 * i), calls, size=(260, 44), font=20,
                                    extra=[{"type": "LoadSceneButton", "sceneToLoad": scene}]))
    buttons.append(theme.button("TwoPlayersButton", "TWO PLAYERS", (0, -78), [twoplayer_menus.open_call(), click],
                                size=(260, 44), font=20, color=ACCENT))
    buttons.append(theme.button("SettingsButton", "SETTINGS", (0, -130), [settings_ui.open_call(HELPERS), click],
                                size=(260, 44), font=20, color=GREY))
    return theme.image("Menu", (470, 95), (300, 332), PANEL, children=buttons)


def _quit_dialog(canvas, click):
    path = canvas + "/QuitDialog"
    close = call(_switch("QuitDialog"), "PanelSwitch", "close")
    return theme.modal("QuitDialog", (0, 0), (520, 260), [
        theme.band("Band", 105, 520, "Quit Revline?", RED),
        text("Body", "Your progress is saved as you play.", (0, 20), size=(460, 60), font=22, color=WHITE),
        theme.button("QuitButton", "QUIT", (-110, -70), [call(_switch("Quit"), "QuitGame", "Quit")], size=(180, 56),
                     color=RED),
        theme.button("CancelButton", "CANCEL", (110, -70), [close, click], size=(180, 56), color=GREY),
    ], extra=[theme.screen([path + "/CancelButton"], cancel=path + "/CancelButton")])


def _notice(path, heading, click, height=280, body_height=110):
    """A MessageBox pop-up: a heading band, a line or two, and OK."""
    close = call(path, "MessageBox", "Close")
    top = height // 2 - 25
    return theme.modal(path.split("/")[-1], (0, 0), (560, height), [
        theme.band("Band", top, 560, heading, RED),
        text("Body", "", (0, 15), size=(500, body_height), font=22, color=WHITE),
        theme.button("CloseButton", "OK", (0, 55 - height // 2), [close, click], size=(160, 56), color=GREY),
    ], extra=[{"type": "MessageBox", "Heading": ref(path + "/Band/Heading", "Text"),
               "Body": ref(path + "/Body", "Text")},
              theme.screen([path + "/CloseButton"], cancel=path + "/CloseButton")])


def _map_notice(click):
    return _notice(MAP_NOTICE, "Not enough coins", click)


def _saving_notice(click):
    return _notice(SAVING_NOTICE, "Progress not saved", click, height=340, body_height=170)


def widgets(canvas, click):
    """The start screen's own widgets, children of the garage canvas, under its pop-ups."""
    name = text("CarName", "", (0, 205), size=(420, 44), font=32, color=WHITE, bold=True)
    name["components"].append({"type": "CarTitles", "titles": [{"car": c.name, "title": c.title} for c in cars.CARS],
                               "garage": ref("Garage", "CarGarageManager"), "label": ref(CAR_NAME, "Text")})
    quit_button = theme.button("QuitButton", "QUIT", (-560, -300), [call(_switch("QuitDialog"), "PanelSwitch", "open"),
                                                                    click], size=(140, 56), color=GREY)
    return [name, _menu(click), quit_button]


def popups(canvas, click):
    """The start screen's pop-ups, over everything else on the canvas."""
    panels, _ = settings_ui.build(canvas, HELPERS)
    return ([_map_notice(click), _quit_dialog(canvas, click), _saving_notice(click)] + panels +
            twoplayer_menus.panels(canvas, click))


def helpers(canvas):
    """The objects the start screen's buttons call: quitting, opening its pop-ups, and handing the car on
    show to the customisation garage."""
    _, switches = settings_ui.build(canvas, HELPERS)
    return obj(HELPERS, children=[
        obj("Quit", [{"type": "QuitGame"}]),
        obj("QuitDialog", [{"type": "PanelSwitch", "panel": ref(canvas + "/QuitDialog")}]),
        obj("SavingNotice", [{"type": "SavingNotice", "notice": ref(SAVING_NOTICE, "MessageBox"),
                              "quitBody": ref(canvas + "/QuitDialog/Body", "Text")}]),
        # The customisation garage lists the cars in the shared order too.
        obj("CustomiseCar", [{"type": "CustomiseCarOnShow", "cars": ref(CAR_NAME, "CarTitles"),
                              "carOrder": [c.name for c in cars.CARS]}]),
    ] + switches)
