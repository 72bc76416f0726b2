"""The player's side of a race on a driving map, for race.py: the race's HUD ("RaceHUD": position,
lap, clock, best lap, the gaps ahead and behind, a penalty, the starting lights and the wrong-way
warning), the results table ("RaceResults") and the championship's standings ("Standings"), and
"RaceMode", which starts the race the map choice asked for and pays its result.

The HUD sits on a canvas of its own above the driving HUD and shows while that does; the two
tables are menu screens over the drive, under the pause menu.
"""
from . import cars
from . import theme
from .hud import CAPTION, GEAR, panel as _panel, text as _text, ui as _ui
from .scenedata import call, obj, rect, ref
from .theme import ACCENT, BACKDROP, BLUE, GO, GREY, PANEL_SOLID, RED, WHITE

HUD = "RaceHUD"
PANEL = HUD + "/Panel"
BOARD = PANEL + "/Board"
LIGHTS = PANEL + "/Lights"
RESULTS = "RaceResults"
STANDINGS = "Standings"
MODE = "RaceMode"
ROWS = 8

# Coins by finishing position on Normal (Easy pays half, Hard half as much again): three wins on
# Normal buy a 120-coin car.
REWARDS = [40, 28, 20, 14, 10, 7, 5, 3]
# The car only a championship win opens.
PRIZE_CAR = next(c.name for c in cars.CARS if c.prize)
DIFFICULTY_SCALE = [0.5, 1.0, 1.5]
CHAMPIONSHIP_REWARDS = [250, 150, 100]


def car_titles():
    return [{"car": c.name, "title": c.title} for c in cars.CARS]


def rewards_note():
    coins = ", ".join(str(c) for c in CHAMPIONSHIP_REWARDS)
    return "The top three win a trophy and %s coins on Normal" % coins


def prize_title():
    return cars.car(PRIZE_CAR).title if PRIZE_CAR else ""


# ---- the HUD -------------------------------------------------------------------------------------

TL = (0, 1)


def board():
    return _panel("Board", (560, 100), (0, -16), (0.5, 1), children=[
        _text("Position", "P8", (84, 70), (16, -12), TL, font=56, bold=True, align="MiddleLeft"),
        _text("Of", "/8", (46, 30), (90, -42), TL, font=24, color=CAPTION, bold=True, align="MiddleLeft"),
        _text("Lap", "LAP 1/3", (150, 24), (150, -10), TL, font=19, color=GEAR, bold=True, align="MiddleLeft"),
        _text("Time", "0:00.00", (160, 38), (150, -32), TL, font=32, bold=True, align="MiddleLeft"),
        _text("Best", "BEST -:--.--", (160, 20), (150, -72), TL, font=15, color=CAPTION, align="MiddleLeft"),
        _text("AheadCaption", "AHEAD", (80, 16), (322, -10), TL, font=12, color=CAPTION, bold=True, align="MiddleLeft"),
        _text("Ahead", "", (230, 24), (322, -26), TL, font=17, bold=True, align="MiddleLeft"),
        _text("BehindCaption", "BEHIND", (80, 16), (322, -54), TL, font=12, color=CAPTION, bold=True,
              align="MiddleLeft"),
        _text("Behind", "", (230, 24), (322, -70), TL, font=17, align="MiddleLeft"),
    ])


def lights(count=3):
    spacing = 92
    lamps = [_ui("Lamp%d" % i, (78, 78), ((i - (count - 1) / 2) * spacing, 0), (0.5, 0.5),
                 [{"type": "Image", "color": "#2A0C0C", "sprite": {"texture": "gen:lamp"}}]) for i in range(count)]
    return _panel("Lights", (spacing * count + 20, 100), (0, 180), (0.5, 0.5), color="#0A0E14D8", children=lamps,
                  active=False)


def race_hud():
    panel = obj("Panel", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                active=False, children=[
                    board(),
                    _text("Penalty", "", (270, 28), (0, -122), (0.5, 1), font=19, bold=True, active=False,
                          background="#B02820E0"),
                    lights(),
                    _text("Call", "", (700, 90), (0, 70), (0.5, 0.5), font=72, bold=True, active=False),
                    _panel("WrongWay", (440, 72), (0, 110), (0.5, 0.5), color="#C02018E8", active=False, children=[
                        _text("Text", "WRONG WAY", (440, 72), (0, 0), (0.5, 0.5), font=46, bold=True)]),
                ])
    component = {
        "type": "RaceHud", "race": ref("Race", "RaceDirector"), "mode": ref(MODE, "RaceMode"), "carUI": ref("CarUI"),
        "panel": ref(PANEL), "board": ref(BOARD),
        "positionText": ref(BOARD + "/Position", "Text"), "ofText": ref(BOARD + "/Of", "Text"),
        "lapText": ref(BOARD + "/Lap", "Text"), "timeText": ref(BOARD + "/Time", "Text"),
        "bestText": ref(BOARD + "/Best", "Text"), "aheadText": ref(BOARD + "/Ahead", "Text"),
        "behindText": ref(BOARD + "/Behind", "Text"), "penaltyText": ref(PANEL + "/Penalty", "Text"),
        "wrongWay": ref(PANEL + "/WrongWay"), "lightsPanel": ref(LIGHTS),
        "lights": [ref(LIGHTS + "/Lamp%d" % i, "Image") for i in range(3)],
        "callText": ref(PANEL + "/Call", "Text"), "beeps": ref(HUD, "AudioSource"),
        "countClip": {"clip": "tone:660:0.25"}, "goClip": {"clip": "tone:1320:0.6"},
        "lightOff": "#2A0C0C", "lightRed": "#FF2418", "lightGreen": "#30F050",
    }
    return obj(HUD, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Canvas", "sortingOrder": 2},
                     {"type": "AudioSource", "loop": False, "playOnAwake": False, "volume": 0.7},
                     component], children=[panel])


# ---- the tables ----------------------------------------------------------------------------------

def _cell(name, value, x, width, font=19, color=WHITE, bold=False, align="MiddleLeft"):
    return theme.text(name, value, (x + width / 2, 0), size=(width, 32), font=font, color=color, bold=bold,
                      align=align)


def _screen(name, card, children, focus, extra):
    """A full-screen menu over the drive: a dim backdrop, the card and its contents."""
    layers = [theme.image("Backdrop", (0, 0), (1280, 720), BACKDROP, catches=True),
              theme.image("Card", (0, 0), card, PANEL_SOLID)]
    keys = theme.screen([name + "/" + f for f in focus])
    return theme.full_screen(name, [{"type": "Canvas", "sortingOrder": 5}, keys] + extra, children=layers + children,
                             active=False, order=None)


RESULT_COLUMNS = [("Position", "POS", -420, 50), ("Driver", "DRIVER", -360, 230), ("Car", "CAR", -120, 210),
                  ("Time", "TIME", 100, 190), ("Best", "BEST LAP", 300, 120)]


def results():
    header = obj("Header", [rect((860, 30))], pos=(0, 172), children=[
        _cell(name, caption, x, w, font=15, color=ACCENT, bold=True) for name, caption, x, w in RESULT_COLUMNS])
    rows, records = [], []
    for i in range(ROWS):
        path = "%s/Row%d" % (RESULTS, i)
        cells = [theme.image("Band", (0, 0), (860, 34), "#FFFFFF0A")]
        cells += [_cell(name, "", x, w, bold=name in ("Position", "Time")) for name, _, x, w in RESULT_COLUMNS]
        rows.append(obj("Row%d" % i, [rect((860, 34))], pos=(0, 138 - 38 * i), children=cells))
        records.append({"row": ref(path), "band": ref(path + "/Band", "Image"),
                        "position": ref(path + "/Position", "Text"), "driver": ref(path + "/Driver", "Text"),
                        "car": ref(path + "/Car", "Text"), "time": ref(path + "/Time", "Text"),
                        "best": ref(path + "/Best", "Text")})
    buttons = [
        theme.button("RetryButton", "RETRY", (-140, -236), [call(MODE, "RaceMode", "Retry")], size=(240, 56), color=GO),
        theme.button("StandingsButton", "STANDINGS", (-140, -236), [call(MODE, "RaceMode", "ShowStandings")],
                     size=(240, 56), color=BLUE, active=False),
        theme.button("GarageButton", "BACK TO GARAGE", (140, -236), [call(MODE, "RaceMode", "BackToGarage")],
                     size=(260, 56), color=GREY),
    ]
    component = {"type": "RaceResults", "mode": ref(MODE, "RaceMode"), "rows": records,
                 "heading": ref(RESULTS + "/Heading", "Text"), "summary": ref(RESULTS + "/Summary", "Text"),
                 "retryButton": ref(RESULTS + "/RetryButton"), "standingsButton": ref(RESULTS + "/StandingsButton"),
                 "carTitles": car_titles(), "rowColor": "#FFFFFF0A", "playerColor": "#E8A31760"}
    children = [theme.band("Band", 262, 920, "RACE RESULTS", BLUE),
                theme.text("Heading", "", (0, 210), size=(860, 32), font=21, color=CAPTION, bold=True),
                header] + rows + [
                theme.text("Summary", "", (0, -180), size=(860, 36), font=23, color=ACCENT, bold=True)] + buttons
    return _screen(RESULTS, (920, 580), children, ["RetryButton", "StandingsButton"], [component])


def trophy(pos=(300, 10), cup=170):
    return obj("Trophy", [rect((240, 300))], pos=pos, active=False, children=[
        theme.image("Cup", (0, 50), (cup, cup), "#F2C230", sprite="gen:trophy"),
        theme.text("Title", "CHAMPION!", (0, 40 - cup * 0.6), size=(260, 40), font=26, color=ACCENT, bold=True),
    ])


STANDING_COLUMNS = [("Position", "POS", -420, 50), ("Driver", "DRIVER", -360, 250), ("Points", "POINTS", -90, 90),
                    ("Gained", "LAST RACE", 10, 120)]


def standings_table(name, mode=None, next_calls=None, garage_calls=None, y=0, reward_y=-175, trophy_at=None):
    """The standings table: a child list and the ChampionshipTable component for the object at
    `name`. `mode` is the map's RaceMode (empty in the garage, which reads the store)."""
    header = obj("Header", [rect((560, 30))], pos=(-140, 150 + y), children=[
        _cell(n, caption, x + 140, w, font=15, color=ACCENT, bold=True) for n, caption, x, w in STANDING_COLUMNS])
    rows, records = [], []
    for i in range(ROWS):
        path = "%s/Row%d" % (name, i)
        cells = [theme.image("Band", (0, 0), (560, 32), "#FFFFFF0A")]
        cells += [_cell(n, "", x + 140, w, bold=n in ("Position", "Points")) for n, _, x, w in STANDING_COLUMNS]
        rows.append(obj("Row%d" % i, [rect((560, 32))], pos=(-140, 117 - 34 * i + y), children=cells))
        records.append({"row": ref(path), "band": ref(path + "/Band", "Image"),
                        "position": ref(path + "/Position", "Text"), "driver": ref(path + "/Driver", "Text"),
                        "points": ref(path + "/Points", "Text"), "gained": ref(path + "/Gained", "Text")})
    component = {"type": "ChampionshipTable", "rows": records, "heading": ref(name + "/Heading", "Text"),
                 "header": ref(name + "/Header"),
                 "rounds": ref(name + "/Rounds", "Text"), "trophy": ref(name + "/Trophy"),
                 "cup": ref(name + "/Trophy/Cup", "Image"), "trophyText": ref(name + "/Trophy/Title", "Text"),
                 "rewardText": ref(name + "/Reward", "Text"), "rowColor": "#FFFFFF0A", "playerColor": "#E8A31760"}
    if mode:
        component["mode"] = ref(mode, "RaceMode")
    children = [theme.text("Heading", "", (0, 212 + y), size=(860, 32), font=21, color=CAPTION, bold=True),
                theme.text("Rounds", "", (0, 182 + y), size=(860, 28), font=18, color=WHITE),
                header] + rows + [trophy(**(trophy_at or {})),
                theme.text("Reward", "", (0, reward_y), size=(860, 36), font=23, color=ACCENT, bold=True)]
    if next_calls is not None:
        children.append(theme.button("NextButton", None, (-150, -236), next_calls, size=(340, 56), color=GO,
                                     children=[theme.text("Label", "NEXT RACE", (0, 0), size=(340, 56), font=22,
                                                          bold=True)]))
        component.update({"nextButton": ref(name + "/NextButton"), "nextLabel": ref(name + "/NextButton/Label", "Text")})
    if garage_calls is not None:
        children.append(theme.button("GarageButton", "BACK TO GARAGE", (170, -236), garage_calls, size=(260, 56),
                                     color=GREY))
    return children, component


def standings():
    children, component = standings_table(STANDINGS, mode=MODE, next_calls=[call(MODE, "RaceMode", "NextRace")],
                                          garage_calls=[call(MODE, "RaceMode", "BackToGarage")])
    children = [theme.band("Band", 272, 920, "CHAMPIONSHIP", BLUE)] + children
    return _screen(STANDINGS, (920, 600), children, ["NextButton", "GarageButton"], [component])


def race_mode():
    return obj(MODE, [{"type": "RaceMode", "race": ref("Race", "RaceDirector"), "results": ref(RESULTS),
                       "standings": ref(STANDINGS), "rewards": REWARDS, "difficultyScale": DIFFICULTY_SCALE,
                       "championshipRewards": CHAMPIONSHIP_REWARDS, "prizeCar": PRIZE_CAR,
                       "prizeTitle": prize_title(), "garageScene": "Garage",
                       "resultsDelay": 2}])


def objects():
    return [race_mode(), race_hud(), results(), standings()]
