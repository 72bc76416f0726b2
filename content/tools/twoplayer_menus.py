"""Two players on one machine, from the menus: the join screen, each player's car, the map and the
mode, one step at a time on one pop-up worked by `TwoPlayerSetup`. The start screen's TWO PLAYERS
and the customisation garage's MULTIPLAYER open it.

    children += twoplayer_menus.panels(canvas, click)   # last: it opens over everything
    objects += twoplayer_menus.helpers(canvas)
    twoplayer_menus.open_call()                         # what opens it (open_call(scene): on that map)
"""
from . import cars, mapcatalogue, theme
from .scenedata import call, obj, rect, ref
from .theme import ACCENT, BLUE, CARD, DIM_TEXT, GO, GREY, WHITE, text

HELPER = "TwoPlayers"  # the helper holding the TwoPlayerSetup
PANEL = "TwoPlayerPanel"
SIZE = (1000, 600)
TOP = SIZE[1] // 2 - 25
BOTTOM = -SIZE[1] // 2 + 50
MODES = [("FreeRoam", "FREE ROAM", "Drive anywhere together"),
         ("TimeTrial", "TIME TRIAL", "Both against the clock and each other's ghost"),
         ("Race", "RACE", "Two players and up to six rivals")]


def open_call(scene=None):
    return call(HELPER, "TwoPlayerSetup", "OpenOn" if scene is not None else "Open", scene)


def _setup(method, arg=None):
    return call(HELPER, "TwoPlayerSetup", method, arg)


def _step(name, path, heading, children, focus, cancel=True):
    """One step of the set-up: a heading band, its controls, BACK, and its MenuScreen."""
    kids = [theme.band("Band", TOP, SIZE[0], heading, BLUE)] + children
    return obj(name, [rect(SIZE), theme.screen([path + "/" + f for f in focus],
                                               cancel=(path + "/BackButton") if cancel else None)],
               children=kids, active=False)


def _back(click, x=0):
    return theme.button("BackButton", "BACK", (x, BOTTOM), [_setup("Back")] + click, size=(180, 56), color=GREY)


def _slot(i):
    return theme.image("Player%d" % (i + 1), (-230 + 460 * i, 40), (400, 250), CARD, children=[
        text("Title", "PLAYER %d" % (i + 1), (0, 85), size=(360, 44), font=30, color=ACCENT, bold=True),
        text("Device", "Press a button to join", (0, 10), size=(380, 44), font=24, color=WHITE, bold=True),
        text("Status", "Not joined", (0, -60), size=(380, 36), font=20, color=WHITE),
    ])


def _join(path, click):
    return _step("Join", path, "TWO PLAYERS", [
        _slot(0), _slot(1),
        text("Note", "", (0, -140), size=(940, 36), font=19, color=DIM_TEXT),
        _back(click, -120),
        theme.button("ContinueButton", "CONTINUE", (120, BOTTOM), [_setup("Continue")] + click, size=(220, 56),
                     color=GO),
    ], ["ContinueButton"], cancel=False)


def _grid(i, count, per_row, step, top):
    """Where the i-th of `count` buttons goes: rows of `per_row` from `top` down, each row centred."""
    row, col = divmod(i, per_row)
    in_row = min(per_row, count - row * per_row)
    return ((col - (in_row - 1) / 2) * step[0], top - step[1] * row)


def _car_button(i, c, click):
    return theme.button("Car%d" % i, c.title, _grid(i, len(cars.CARS), 4, (235, 90), 120),
                        [_setup("PickCar", i)] + click, size=(220, 70), font=19)


def _cars(path, click):
    return _step("Cars", path, "PLAYER 1: CHOOSE A CAR", [
        *[_car_button(i, c, click) for i, c in enumerate(cars.CARS)],
        text("Note", "", (0, -100), size=(940, 36), font=19, color=DIM_TEXT),
        _back(click),
    ], ["Car0"])


def _maps(path, click):
    maps = mapcatalogue.MAPS
    buttons = [theme.button("Map" + m.scene, m.title.upper(), _grid(i, len(maps), 3, (300, 100), 110),
                            [_setup("PickMap", m.scene)] + click, size=(280, 80), font=22)
               for i, m in enumerate(maps)]
    return _step("Maps", path, "CHOOSE A MAP", buttons + [
        text("Note", "Maps not bought yet stay locked.", (0, -130), size=(940, 36), font=19, color=DIM_TEXT),
        _back(click)], ["Map" + maps[0].scene])


def _modes(path, click):
    rows = []
    for i, (name, caption, hint) in enumerate(MODES):
        y = 110 - 85 * i
        rows.append(theme.button(name, caption, (-140, y), [_setup(name)] + click, size=(300, 62), color=GO))
        rows.append(text(name + "Hint", hint, (200, y), size=(360, 36), font=18, color=DIM_TEXT, align="MiddleLeft"))
    return _step("Modes", path, "CHOOSE A MODE", [
        text("Summary", "", (0, 190), size=(940, 40), font=24, color=WHITE, bold=True)] + rows + [_back(click)],
        ["FreeRoam"])


def panels(canvas, click):
    click = [click] if click else []
    path = canvas + "/" + PANEL
    steps = [_join(path + "/Join", click), _cars(path + "/Cars", click), _maps(path + "/Maps", click),
             _modes(path + "/Modes", click)]
    return [theme.modal(PANEL, (0, 0), SIZE, steps)]


def helpers(canvas):
    path = canvas + "/" + PANEL
    join, car_step, map_step, mode_step = (path + s for s in ("/Join", "/Cars", "/Maps", "/Modes"))
    setup = {
        "type": "TwoPlayerSetup", "panel": ref(path),
        "joinStep": ref(join), "carStep": ref(car_step), "mapStep": ref(map_step), "modeStep": ref(mode_step),
        "Slots": [{"card": ref(join + "/Player%d" % p, "Image"), "device": ref(join + "/Player%d/Device" % p, "Text"),
                   "status": ref(join + "/Player%d/Status" % p, "Text")} for p in (1, 2)],
        "joinNote": ref(join + "/Note", "Text"),
        "carHeading": ref(car_step + "/Band/Heading", "Text"), "carNote": ref(car_step + "/Note", "Text"),
        "modeTitle": ref(mode_step + "/Summary", "Text"),
        "carScreen": ref(car_step, "MenuScreen"), "mapScreen": ref(map_step, "MenuScreen"),
        "Cars": [{"name": c.name, "title": c.title, "lockKey": cars.lock_key(c),
                  "button": ref(car_step + "/Car%d" % i, "Button"), "label": ref(car_step + "/Car%d/Label" % i, "Text")}
                 for i, c in enumerate(cars.CARS)],
        "Maps": [{"scene": m.scene, "button": ref(map_step + "/Map" + m.scene, "Button"),
                  "label": ref(map_step + "/Map%s/Label" % m.scene, "Text")} for m in mapcatalogue.MAPS],
        "timeTrialButton": ref(mode_step + "/TimeTrial", "Button"), "raceButton": ref(mode_step + "/Race", "Button"),
        "joinedColor": "#17623A", "waitingColor": CARD,
    }
    return [obj(HELPER, [setup])]
