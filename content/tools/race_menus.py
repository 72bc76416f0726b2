"""The garage's way into racing, for garage.py: the race set-up a map card's RACE opens (laps,
difficulty, catch-up help, the map's best finish, START RACE) and the championship screen the map
choice's CHAMPIONSHIP opens (the standings so far, the next round or a new championship with its
set-up, the prize). The settings screen's racing rows are settings_ui.py's, worked by the same
`RaceSetup`.

    children += race_menus.panels(canvas, click)     # after the map choice: they open over it;
                                                     # `click`: a call every button adds (a sound)
    objects += race_menus.helpers(canvas)
"""
from . import racehud
from . import theme
from .scenedata import call, obj, rect, ref
from .theme import ACCENT, BLUE, DIM_TEXT, GO, GREY, WHITE, text

SETUP = "RaceSetup"  # the helper holding the set-up's RaceSetup
SETUP_PANEL = "RaceSetupPanel"
CHAMPIONSHIP = "Championship"  # the helper holding the ChampionshipScreen
CHAMPIONSHIP_PANEL = "ChampionshipPanel"


def race_button(scene, x, width):
    """A map card's RACE: the set-up for that map."""
    return theme.button("RaceButton", "RACE", (x, -90), [call(SETUP, "RaceSetup", "Open", scene)],
                        size=(width, 54), color=ACCENT)


def championship_button(x, y):
    return theme.button("ChampionshipButton", "CHAMPIONSHIP", (x, y), [call(CHAMPIONSHIP, "ChampionshipScreen", "Open")],
                        size=(220, 48), color=BLUE, font=20)


def _choice_row(name, caption, value, y, method, target, x=0, caption_width=200, width=220):
    """A caption and a button that steps its value round; the button's label shows the value."""
    return obj(name, [rect((caption_width + width + 20, 44))], pos=(x, y), children=[
        text("Caption", caption, (-(width + 20) / 2, 0), size=(caption_width, 36), font=21, color=DIM_TEXT,
             align="MiddleLeft"),
        theme.button("Button", value, (caption_width / 2 + 10, 0), [call(target, "RaceSetup", method)], size=(width, 40),
                     color=GREY, font=19),
    ])


def option_rows(parent, target, x=0, top=70, step=55, caption_width=200, width=220):
    """Laps, difficulty and catch-up rows; gives the rows and RaceSetup's references to their labels."""
    rows = [_choice_row("Laps", "Laps", "3 laps", top, "NextLaps", target, x, caption_width, width),
            _choice_row("Difficulty", "Difficulty", "Normal", top - step, "NextDifficulty", target, x, caption_width,
                        width),
            _choice_row("CatchUp", "Catch-up help", "Off", top - 2 * step, "ToggleCatchUp", target, x, caption_width,
                        width)]
    labels = {"lapsText": ref(parent + "/Laps/Button/Label", "Text"),
              "difficultyText": ref(parent + "/Difficulty/Button/Label", "Text"),
              "catchUpText": ref(parent + "/CatchUp/Button/Label", "Text")}
    return rows, labels


def setup_panel(canvas, click):
    click = [click] if click else []
    path = canvas + "/" + SETUP_PANEL
    rows, _ = option_rows(path, SETUP)
    children = [theme.band("Band", 185, 560, "RACE", BLUE),
                text("Map", "", (0, 128), size=(500, 44), font=32, bold=True),
                *rows,
                text("Best", "", (0, -98), size=(500, 30), font=19, color=DIM_TEXT),
                theme.button("StartButton", "START RACE", (-110, -160), [call(SETUP, "RaceSetup", "Start")] + click,
                             size=(240, 56), color=GO, font=24),
                theme.button("BackButton", "BACK", (130, -160), [call(SETUP, "RaceSetup", "Close")] + click,
                             size=(160, 56), color=GREY)]
    keys = theme.screen([path + "/StartButton"], cancel=path + "/BackButton")
    return theme.modal(SETUP_PANEL, (0, 0), (560, 420), children, extra=[keys])


def championship_panel(canvas, click):
    click = [click] if click else []
    path = canvas + "/" + CHAMPIONSHIP_PANEL
    table, component = racehud.standings_table(path, y=-30, reward_y=-165, trophy_at={"pos": (330, 70), "cup": 120})
    # The set-up of a new one, made again each time it shows.
    rows, labels = option_rows(path + "/Options", path + "/Options", x=0, top=0, step=48, caption_width=130,
                               width=140)
    options = obj("Options", [rect((300, 150)), dict({"type": "RaceSetup"}, **labels)], pos=(330, -60),
                  children=rows)
    children = [theme.band("Band", 295, 980, "CHAMPIONSHIP", BLUE),
                text("Summary", "", (0, 248), size=(940, 30), font=19, color=WHITE),
                *table,
                options,
                text("Prize", "", (0, -202), size=(940, 30), font=19, color=ACCENT, bold=True),
                theme.button("PlayButton", None, (-250, -265), [call(CHAMPIONSHIP, "ChampionshipScreen", "Play")] + click,
                             size=(340, 56), color=GO, children=[
                                 text("Label", "START CHAMPIONSHIP", (0, 0), size=(340, 56), font=22, bold=True)]),
                theme.button("StartOverButton", None, (90, -265),
                             [call(CHAMPIONSHIP, "ChampionshipScreen", "StartOver")] + click, size=(280, 56),
                             color=GREY, active=False, children=[
                                 text("Label", "START OVER", (0, 0), size=(280, 56), font=20, bold=True)]),
                theme.button("BackButton", "BACK", (340, -265), [call(CHAMPIONSHIP, "ChampionshipScreen", "Close")] + click,
                             size=(160, 56), color=GREY)]
    keys = theme.screen([path + "/PlayButton"], cancel=path + "/BackButton")
    return theme.modal(CHAMPIONSHIP_PANEL, (0, 0), (980, 640), children, extra=[component, keys])


def panels(canvas, click):
    return [setup_panel(canvas, click), championship_panel(canvas, click)]


def helpers(canvas):
    setup = canvas + "/" + SETUP_PANEL
    champ = canvas + "/" + CHAMPIONSHIP_PANEL
    _, labels = option_rows(setup, SETUP)
    setup_component = {"type": "RaceSetup", "panel": ref(setup), "mapText": ref(setup + "/Map", "Text"),
                       "bestText": ref(setup + "/Best", "Text")}
    setup_component.update(labels)
    screen = {"type": "ChampionshipScreen", "panel": ref(champ), "table": ref(champ, "ChampionshipTable"),
              "summaryText": ref(champ + "/Summary", "Text"), "prizeText": ref(champ + "/Prize", "Text"),
              "options": ref(champ + "/Options"), "playLabel": ref(champ + "/PlayButton/Label", "Text"),
              "startOverButton": ref(champ + "/StartOverButton"),
              "startOverLabel": ref(champ + "/StartOverButton/Label", "Text"),
              "prizeCar": racehud.PRIZE_CAR, "prizeTitle": racehud.prize_title(),
              "rewardsNote": racehud.rewards_note()}
    return [obj(SETUP, [setup_component]), obj(CHAMPIONSHIP, [screen])]
