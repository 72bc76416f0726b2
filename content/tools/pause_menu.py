"""The pause menu of every driving scene, in the shared theme: Resume, Restart race (during a race),
Settings (the settings screen and its controls page open over it) and the way back to the garage. Escape keeps its pause
behaviour; gamepad B resumes too.
"""
from .scenedata import call, obj, ref
from . import settings_ui
from . import theme
from .theme import GO, GREY, BLUE, DIM_TEXT, RED, text

PANEL = "PauseMenu"
PAD_NOTICE = PANEL + "/PadNotice"
HELPERS = "PauseButtons"


# The buttons stand one under another round this height, this far apart; RESTART RACE (second)
# shows only during a race, and PauseMenu closes the gap it leaves.
STACK_CENTRE = -45
STACK_SPACING = 66
BUTTONS = ["ResumeButton", "RestartButton", "SettingsButton", "GarageButton"]


def stacked(shown):
    """The height of each button of `shown` as PauseMenu stacks them."""
    top = STACK_CENTRE + STACK_SPACING * (len(shown) - 1) / 2
    return {name: top - STACK_SPACING * i for i, name in enumerate(shown)}


def panel(controller):
    """The pause panel; `controller` is the path of the object with the scene's EscToMenu."""
    y = stacked([b for b in BUTTONS if b != "RestartButton"])
    y["RestartButton"] = stacked(BUTTONS)["RestartButton"]
    buttons = [
        theme.button("ResumeButton", "RESUME", (0, y["ResumeButton"]), [call(HELPERS, "PauseMenu", "Resume")],
                     size=(300, 60), color=GO, font=26),
        theme.button("RestartButton", "RESTART RACE", (0, y["RestartButton"]),
                     [call(HELPERS, "PauseMenu", "RestartRace")], size=(300, 56), color=theme.ACCENT, active=False),
        theme.button("SettingsButton", "SETTINGS", (0, y["SettingsButton"]), [settings_ui.open_call(HELPERS)],
                     size=(300, 56), color=BLUE),
        theme.button("GarageButton", "BACK TO GARAGE", (0, y["GarageButton"]),
                     [call(controller, "EscToMenu", "GoToGarage")], size=(300, 56), color=GREY),
    ]
    hint = text("Hint", "Esc: drive on", (0, 112), size=(400, 30), font=18, color=DIM_TEXT)
    hint["components"].append({"type": "ActionHint", "action": "pause", "format": "{}: drive on"})
    # Shown by EscToMenu while a gamepad pulled out holds the drive paused.
    pad_notice = theme.image("PadNotice", (0, -215), (600, 56), RED, active=False, children=[
        text("Text", "Controller disconnected: plug it in again to drive on", (0, 0), size=(580, 50), font=21,
             bold=True)])
    card = [
        theme.image("Card", (0, 0), (440, 380), theme.PANEL_SOLID),
        theme.band("Band", 165, 440, "PAUSED", BLUE),
        hint,
    ]
    settings, _ = settings_ui.build(PANEL, HELPERS)
    resume = PANEL + "/ResumeButton"
    keys = theme.screen([resume], cancel=resume, escape_cancels=False)
    return theme.full_screen(PANEL, [{"type": "Image", "color": "#000000A0", "raycastTarget": True}, keys],
                             children=card + buttons + [pad_notice] + settings, active=False, order=10)


def helpers(controller):
    _, switches = settings_ui.build(PANEL, HELPERS)
    return obj(HELPERS, [{"type": "PauseMenu", "pause": ref(controller, "EscToMenu"),
                          "panels": [ref(PANEL + "/" + settings_ui.SETTINGS), ref(PANEL + "/" + settings_ui.CONTROLS)],
                          "restartButton": ref(PANEL + "/RestartButton"),
                          "stack": [ref(PANEL + "/" + b, "RectTransform") for b in BUTTONS],
                          "stackCentre": STACK_CENTRE, "stackSpacing": STACK_SPACING}],
               children=switches)
