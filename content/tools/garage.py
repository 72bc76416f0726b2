"""Writes content/scenes/Garage.json: the start scene (build index 0).

What is in it:
  - GameManager: the persistent music player (menu and driving music) and UISounds, the click sound
    every button plays;
  - ProgressSceneLoader: the persistent loader with its loading overlay;
  - the garage: the six cars of cars.py as children of the Garage object (one on show at a time) on
    a podium, a camera and lights;
  - the canvas: balances, statistic sliders, browse buttons, play and upgrade buttons, the lock
    panel with price and unlock/try-for-free buttons, the purchase messages, the upgrade panel,
    the map selection panel and the sound settings.

UI positions are pixels on the 1280x720 reference, from the centre of the parent. Object paths
that components and buttons refer to are kept in the constants below so a rename happens once.

Run from the project root: python3 -m content.tools garage
"""
from . import cars
from . import course
from . import garagestage
from . import livery
from . import mapcatalogue
from . import race_menus
from . import twoplayer_menus
from . import settings_ui
from . import start_menu
from . import theme
from .scenedata import call, obj, rect, ref, write_scene
from .theme import (ACCENT, BLUE, COIN, DIAMOND, DIM_TEXT, GO, GREY, PANEL, PURPLE, RED, WHITE, coin_icon,
                    diamond_icon, image, screen, text)

# ---- prices and tuning ---------------------------------------------------------------------------


# ---- paths other objects refer to ----------------------------------------------------------------

GARAGE = "Garage"
CANVAS = "Canvas"
SOUNDS = "UISounds"
TOP = CANVAS + "/TopBar"
COINS_TEXT = TOP + "/CoinBalance/Amount"
DIAMONDS_TEXT = TOP + "/DiamondBalance/Amount"
STATS = CANVAS + "/Statistics"
BOTTOM = CANVAS + "/BottomBar"
LOCK = CANVAS + "/LockPanel"
MAPS = CANVAS + "/MapSelectionPanel"
UPGRADE = CANVAS + "/UpgradePanel"
SETTINGS = CANVAS + "/Settings"


def car_path(name):
    return GARAGE + "/" + name


# ---- object helpers ------------------------------------------------------------------------------

def click_sound():
    return call(SOUNDS, "MenuSound", "MakeSound", 0)


def button(name, caption, pos, calls, **kwargs):
    """A themed button that also plays the menu click."""
    return theme.button(name, caption, pos, list(calls) + [click_sound()], **kwargs)


def garage_call(method):
    return call(GARAGE, "CarGarageManager", method)


# ---- persistent objects --------------------------------------------------------------------------

def music_player():
    return obj("GameManager", [
        {"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 0.55},
        {"type": "GameManager", "BGM": {"clip": "music:drive"}, "MenuMusic": {"clip": "music:menu"},
         "audioSource": ref("GameManager", "AudioSource")},
    ])


def ui_sounds():
    return obj(SOUNDS, [
        {"type": "AudioSource", "loop": False, "playOnAwake": False, "volume": 0.8},
        {"type": "MenuSound", "Sounds": [{"clip": "sfx:click"}, {"clip": "sfx:popup"}],
         "Source": ref(SOUNDS, "AudioSource")},
    ])


def progress_loader():
    overlay = obj("LoadingOverlay", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": 1000},
        {"type": "Image", "color": "#0A0E14"},
        screen([]),  # while loading, keys press nothing behind it
    ], children=[
        text("Title", "REVLINE", (0, 90), size=(600, 80), font=64, color=ACCENT, bold=True),
        text("Label", "Loading...", (0, -20), size=(400, 40), font=26, color=DIM_TEXT),
        obj("ProgressBar", [rect((640, 22)), {"type": "Image", "color": "#26303C"},
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False}],
            pos=(0, -80)),
    ], active=False)
    return obj("ProgressSceneLoader", [
        {"type": "ProgressSceneLoader", "overlay": ref("ProgressSceneLoader/LoadingOverlay"),
         "progressBar": ref("ProgressSceneLoader/LoadingOverlay/ProgressBar", "Slider")},
    ], children=[overlay])


# ---- the 3D garage -------------------------------------------------------------------------------

CAR_YAW = 215
PODIUM_TOP = 0.3


def environment():
    return garagestage.environment(PODIUM_TOP)


def ground():
    return garagestage.ground()


def garage_car(index, c):
    """A car on show as the player made it: the customisation garage's choices for its index."""
    car = cars.garage_car(c.name, active=(index == 0))
    comps, parts = livery.looks(index, c, car_path(c.name))
    car["components"] += comps
    car["children"] = livery.without_tuned_parts(car["children"]) + parts
    return car


def garage_cars():
    cars_on_show = [garage_car(i, c) for i, c in enumerate(cars.CARS)]
    return obj(GARAGE, [garage_manager()], children=cars_on_show, pos=(0, PODIUM_TOP, 0), rot=(0, CAR_YAW, 0))


def camera_and_lights():
    return [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 45, "background": "#1A222E"},
                            {"type": "AudioListener"}, start_menu.garage_orbit()], pos=(0, 2.0, -7.4), rot=(7, 0, 0)),
        start_menu.orbit_target(),
        obj("Sun", [{"type": "Light", "lightType": "directional", "intensity": 0.7, "color": "#FFF4E8"}],
            rot=(55, -35, 0)),
        obj("KeyLight", [{"type": "Light", "lightType": "spot", "intensity": 2.2, "range": 16, "spotAngle": 50}],
            pos=(-3, 6, -3), rot=(60, 35, 0)),
        obj("FillLight", [{"type": "Light", "lightType": "point", "intensity": 0.9, "range": 12,
                           "color": "#9CC4FF"}], pos=(4, 3, -2)),
        obj("RimLight", [{"type": "Light", "lightType": "point", "intensity": 1.2, "range": 12,
                          "color": "#FFD9A0"}], pos=(0, 3.5, 5)),
    ]


# ---- garage controller ---------------------------------------------------------------------------

def garage_manager():
    return {
        "type": "CarGarageManager",
        "LockedImage": ref(LOCK + "/LockedImage"),
        "max_speedSlider": ref(STATS + "/Speed/Bar", "Slider"),
        "brakingSlider": ref(STATS + "/Brake/Bar", "Slider"),
        "max_torqueSlider": ref(STATS + "/Torque/Bar", "Slider"),
        "LeftButtonUI": ref(CANVAS + "/LeftButton"),
        "RightButtonUI": ref(CANVAS + "/RightButton"),
        "PlayButton": ref(BOTTOM + "/PlayButton"),
        "UnlockButton": ref(LOCK + "/UnlockButton"),
        "MapSelectionPanel": ref(MAPS),
        "AirportLockedImage": ref(built_in_card("coins", "LockedImage")),
        "OffRoadLockedImage": ref(built_in_card("diamonds", "LockedImage")),
        "mapManager": ref(MAPS, "MapManager"),
        "CoinsTextUI": ref(COINS_TEXT, "Text"),
        "DiamondsUIText": ref(DIAMONDS_TEXT, "Text"),
        "CarCostText": ref(LOCK + "/UnlockButton/Price", "Text"),
        "CoinImage": ref(LOCK + "/UnlockButton/CoinIcon"),
        "DiamondImage": ref(LOCK + "/UnlockButton/DiamondIcon"),
        "UnlockedWindow": ref(CANVAS + "/UnlockedWindow"),
        "NotEnoughCoins": ref(CANVAS + "/NotEnoughCoins"),
        "TryCarForFreeButton": ref(LOCK + "/TryCarForFree"), "PrizeNote": ref(LOCK + "/PrizeNote"),
        "UpgradePanel": ref(UPGRADE),
    }


# ---- ads (owner: ads) ---------------------------------------------------------------------------

def ad_manager():
    """The persistent advert controller. A later garage load hands these references to it."""
    return obj("AdManager", [{"type": "AdManager", "CoinTextUI": ref(COINS_TEXT, "Text"),
                              "CGM": ref(GARAGE, "CarGarageManager"), "AllCarsParent": ref(GARAGE),
                              "MapSelection": ref(MAPS)}])


def ad_component(component, placement):
    """The advert part of a button: it stays grey until its advert has loaded."""
    return {"type": component, "myPlacementId": placement}


def free_coins_button():
    return button("FreeCoins", "FREE +5", (-130, -60), [], size=(150, 40), color="#7A3FB0", font=20,
                  interactable=False, extra=[ad_component("FreeCoins", "rewardedVideoFC")])

# ---- end of ads ----------------------------------------------------------------------------------


# ---- canvas --------------------------------------------------------------------------------------

def top_bar():
    coins = theme.balance("CoinBalance", coin_icon, COIN, pos=(-520, 0))
    diamonds = theme.balance("DiamondBalance", diamond_icon, DIAMOND, pos=(-310, 0))
    return obj("TopBar", [rect((1280, 80))], pos=(0, 310), children=[
        coins, diamonds,
        free_coins_button(),  # ads
        text("Title", "GARAGE", (0, 0), size=(400, 60), font=40, color=WHITE, bold=True),
    ])


def statistics():
    lo_hi = cars.STAT_RANGES

    def stat(name, caption, key, y):
        lo, hi = lo_hi[key]
        return obj(name, [rect((320, 60))], pos=(0, y), children=[
            text("Caption", caption, (-90, 14), size=(140, 28), font=18, color=DIM_TEXT, align="MiddleLeft"),
            obj("Bar", [rect((280, 14)), {"type": "Image", "color": "#26303C"},
                        {"type": "Slider", "minValue": lo, "maxValue": hi, "value": 0, "interactable": False}],
                pos=(0, -12)),
        ])

    return image("Statistics", (-460, 130), (340, 240), PANEL, children=[
        text("Heading", "PERFORMANCE", (0, 90), size=(300, 34), font=22, color=ACCENT, bold=True),
        stat("Speed", "Top speed", "speed", 40),
        stat("Brake", "Braking", "brake", -25),
        stat("Torque", "Torque", "torque", -90),
    ])


def browse_buttons():
    return [
        button("LeftButton", "<", (-580, -110), [garage_call("ButtonPressedLeft")], size=(80, 120), color=GREY,
               font=48),
        button("RightButton", ">", (580, -110), [garage_call("ButtonPressedRight")], size=(80, 120), color=GREY,
               font=48),
    ]


def bottom_bar():
    return obj("BottomBar", [rect((1280, 100))], pos=(0, -300), children=[
        button("PlayButton", "SELECT", (120, 0), [garage_call("SelectCar")], size=(240, 72), color=GO, font=30),
        button("UpgradeButton", "UPGRADE", (-160, 0), [garage_call("UpgradeButtonPressed")], size=(220, 72),
               color=BLUE, font=26),
    ])


ON_ACCENT = theme.label_color(ACCENT)


def lock_panel():
    first = cars.CARS[0]
    locked_at_start = not first.unlocked
    unlock = button("UnlockButton", None, (120, 0), [garage_call("UnlockCar")], size=(240, 72), color=ACCENT,
                    active=locked_at_start, children=[
                        text("Caption", "UNLOCK", (-50, 0), size=(120, 40), font=26, bold=True, color=ON_ACCENT),
                        text("Price", str(first.coin_cost or first.diamond_cost), (38, 0), size=(70, 40), font=26,
                             align="MiddleRight", bold=True, color=ON_ACCENT),
                        coin_icon("CoinIcon", (92, 0), size=30, active=locked_at_start and first.coin_cost > 0),
                        diamond_icon("DiamondIcon", (92, 0), size=30,
                                     active=locked_at_start and first.diamond_cost > 0),
                    ])
    unlock["transform"] = {"position": [120, -300, 0]}
    locked = image("LockedImage", (0, 150), (220, 56), "#000000A0", active=locked_at_start, children=[
        text("Label", "LOCKED", (0, 0), size=(220, 56), font=32, color=ACCENT, bold=True),
    ])
    try_free = button("TryCarForFree", "TRY FREE", (420, -300), [], size=(180, 60), color="#7A3FB0", font=22,
                      active=locked_at_start, interactable=False,  # ads
                      extra=[ad_component("TryCarForFreeAd", "rewardedVideoTCFF")])
    # A prize car is never sold: the lock panel says how it is won instead of offering UNLOCK.
    prize = image("PrizeNote", (120, -300), (300, 72), PANEL, active=False, children=[
        text("Label", "WIN A CHAMPIONSHIP", (0, 10), size=(290, 30), font=20, color=ACCENT, bold=True),
        text("Detail", "to unlock this car", (0, -16), size=(290, 26), font=17, color=DIM_TEXT)])
    return obj("LockPanel", [rect((1280, 720))], children=[locked, unlock, try_free, prize])


def modal(name, pos, size, children, extra=None, focus=None, cancel=None):
    """A pop-up over the garage. `focus` (child paths, the first that can take it) is where the
    keyboard starts, `cancel` the child that Escape presses."""
    path = CANVAS + "/" + name
    keys = [screen([path + "/" + f for f in focus], cancel=path + "/" + cancel)] if focus else []
    return theme.modal(name, pos, size, children, extra=(extra or []) + keys)


def message(name, heading, body, close_method, color, extra=None):
    return modal(name, (0, 0), (560, 280), [
        theme.band("Band", 115, 560, heading, color),
        text("Body", body, (0, 15), size=(500, 110), font=22, color=WHITE),
        button("CloseButton", "OK", (0, -85), [garage_call(close_method)], size=(160, 56), color=GREY),
    ], extra=extra, focus=["CloseButton"], cancel="CloseButton")


def upgrade_panel():
    up = "CarUpgrade"
    lo_hi = cars.STAT_RANGES

    def row(name, caption, method, y, stat=None):
        """A statistic's row (its level, value, bar and UPGRADE button), or, without `stat`, a part's
        row (fitted or not, and CHECK)."""
        if stat:
            lo, hi = lo_hi[stat]
            kids = [text("Caption", caption, (-190, 10), size=(200, 32), font=24, align="MiddleLeft"),
                    obj("Bar", [rect((200, 10)), {"type": "Image", "color": "#26303C"},
                                {"type": "Slider", "minValue": lo, "maxValue": hi, "value": 0, "interactable": False}],
                        pos=(-190, -16)),
                    text("Level", "Level 0 / 5", (10, 10), size=(160, 30), font=20, color=DIM_TEXT),
                    text("Value", "", (10, -15), size=(160, 26), font=18, color=WHITE)]
        else:
            kids = [text("Caption", caption, (-190, 0), size=(200, 40), font=24, align="MiddleLeft"),
                    text("Status", "", (10, 0), size=(160, 40), font=20, color=DIM_TEXT)]
        kids.append(button("Button", "UPGRADE" if stat else "CHECK", (180, 0), [call(UPGRADE, up, method)],
                           size=(160, 50), color=BLUE if stat else GREY, font=20))
        return obj(name, [rect((560, 60))], pos=(0, y), children=kids)

    fields = {"CarsList": [ref(car_path(c.name)) for c in cars.CARS],
              "CarNameText": ref(UPGRADE + "/CarName", "Text"), "Titles": ref(start_menu.CAR_NAME, "CarTitles"),
              "Garage": ref(GARAGE, "CarGarageManager"), "CheckText": ref(UPGRADE + "/Check", "Text"),
              "NOSText": ref(UPGRADE + "/NOS/Status", "Text"), "TurboText": ref(UPGRADE + "/Turbo/Status", "Text")}
    for stat in ("Speed", "Brake", "Torque"):
        fields.update({stat + "LevelText": ref(UPGRADE + "/%s/Level" % stat, "Text"),
                       stat + "ValueText": ref(UPGRADE + "/%s/Value" % stat, "Text"),
                       stat + "Bar": ref(UPGRADE + "/%s/Bar" % stat, "Slider"),
                       stat + "Button": ref(UPGRADE + "/%s/Button" % stat, "Button")})
    return modal("UpgradePanel", (0, 0), (620, 560), extra=[dict({"type": "CarUpgrade"}, **fields)],
                 focus=["Speed/Button"], cancel="BackButton", children=[
        text("Heading", "UPGRADES", (0, 240), size=(400, 44), font=32, color=ACCENT, bold=True),
        text("CarName", "", (0, 200), size=(400, 34), font=22, color=DIM_TEXT),
        row("Speed", "Top speed", "SpeedUpgradeButtonPressed", 140, "speed"),
        row("Brake", "Brakes", "BrakeUpgradeButtonPressed", 70, "brake"),
        row("Torque", "Torque", "TorqueUpgradeButtonPressed", 0, "torque"),
        row("NOS", "NOS", "NOSActivateButtonPressed", -70),
        row("Turbo", "Turbo", "TurboActivateButtonPressed", -140),
        text("Check", "", (0, -192), size=(580, 30), font=18, color=DIM_TEXT),
        button("BackButton", "BACK", (0, -240), [garage_call("UpgradeBackButtonPressed")], size=(160, 44),
               color=GREY),
    ])


def built_in_card(currency, rest):
    """A path inside the card of the built-in paid map of `currency`."""
    return MAPS + "/" + mapcatalogue.built_in(currency).scene + "/" + rest


def card_places(count):
    """Where the cards stand across the panel, and how wide each is: three fill it."""
    spacing = min(340, 1020 // count)
    return [int((i - (count - 1) / 2) * spacing) for i in range(count)], min(300, spacing - 40)


def map_card(m, x, width):
    """One map: its picture and name, and either DRIVE (open) or the lock, unlock price and try-free
    button (locked), all inside the card. The card follows the store each time the choice opens."""
    card = MAPS + "/" + m.scene
    inner = width - 40  # the picture's width: 260 on a card of 300
    picture = (inner, round(inner * 150 / 260))
    # DRIVE, and RACE beside it on a map with a circuit.
    drive = min(200, width - 20) if not m.circuit else (width - 30) // 2
    half = drive // 2
    kids = [
        image("Preview", (0, 85), picture, "#FFFFFF", sprite=m.preview),
        text("Caption", m.title, (0, -20), size=(inner, 40), font=28, bold=True),
        button("PlayButton", "DRIVE", (-half - 5 if m.circuit else 0, -90), [], size=(drive, 54), color=GO,
               interactable=not m.locked, active=not m.locked,
               extra=[{"type": "LoadSceneButton", "sceneToLoad": m.scene}]),
    ]
    if m.circuit:
        kids.append(race_menus.race_button(m.scene, half + 5, 2 * half))
        kids[-1]["active"] = not m.locked
    if m.locked:
        kids.append(image("LockedImage", (0, 85), picture, "#000000B0", children=[
            text("Label", "LOCKED", (0, 0), size=(inner, 50), font=30, color=ACCENT, bold=True)]))
        kids.append(map_unlock(m, width))
        # ads: the advert component enables it once its advert has loaded.
        kids.append(button(m.try_button, "TRY FREE", (0, -145), [], size=(min(200, width - 20), 44), color=PURPLE,
                           font=20, interactable=False, extra=[try_component(m)]))
    kids.append(course.medal_badge(m.scene, inner))
    follow = {"type": "MapCard", "lockKey": m.lock_key, "driveButton": ref(card + "/PlayButton")}
    if m.circuit:
        follow["raceButton"] = ref(card + "/RaceButton")
    if m.locked:
        follow.update({"lockedImage": ref(card + "/LockedImage"), "unlockButton": ref(card + "/Unlock"),
                       "tryFreeButton": ref(card + "/" + m.try_button)})
    return image(m.scene, (x, 0), (width, 420), theme.CARD, children=kids, extra=[follow])


def try_component(m):
    """The try-for-free advert part of a locked map's button."""
    component = ad_component(m.try_component, m.placement)
    if component["type"] == "TryMapForFree":
        component["map"] = m.scene
    return component


def map_unlock(m, width):
    path = MAPS + "/" + m.scene + "/Unlock"
    icon = coin_icon if m.currency == "coins" else diamond_icon
    notice = {"type": "MapPriceNotice", "mapName": m.title, "status": ref(path, "MapStatus"),
              "message": ref(start_menu.MAP_NOTICE, "MessageBox")}
    return button("Unlock", None, (0, -85), [call(path, "MapPriceNotice", "Explain"),
                                             call(path, "MapStatus", "MapUnlockButtonPressed"),
                                             call(MAPS + "/" + m.scene, "MapCard", "Follow")],
                  size=(min(200, width - 20), 48), color=ACCENT, extra=[map_status(m), notice], children=[
                      text("Caption", "UNLOCK", (-36, 0), size=(110, 40), font=22, bold=True, color=ON_ACCENT),
                      text("Price", str(m.price), (30, 0), size=(60, 40), font=22, align="MiddleRight", bold=True,
                           color=ON_ACCENT),
                      icon("Icon", (76, 0), size=26),
                  ])


def map_status(m):
    """A locked map's unlock: the map it buys and its own controls, and the controls of the two
    built-in paid maps that every unlock button carries in scene data."""
    card = MAPS + "/" + m.scene
    coins, diamonds = mapcatalogue.built_in("coins"), mapcatalogue.built_in("diamonds")
    return {
        "type": "MapStatus", "CoinCost": m.price if m.currency == "coins" else 0,
        "DiamondCost": m.price if m.currency == "diamonds" else 0,
        "VGCoinsTextUI": ref(COINS_TEXT, "Text"), "VGDiamondsUIText": ref(DIAMONDS_TEXT, "Text"),
        "airportUnlockButtonGO": ref(built_in_card("coins", "Unlock")),
        "OffRoadUnlockButtonGO": ref(built_in_card("diamonds", "Unlock")),
        "airportButton": ref(built_in_card("coins", "PlayButton"), "Button"),
        "OffRoadButton": ref(built_in_card("diamonds", "PlayButton"), "Button"),
        "airportUnlockImage": ref(built_in_card("coins", "LockedImage")),
        "OffRoadUnlockImage": ref(built_in_card("diamonds", "LockedImage")),
        "CGM": ref(GARAGE, "CarGarageManager"), "MM": ref(MAPS, "MapManager"),
        "TryForFreeAP": ref(built_in_card("coins", coins.try_button)),
        "TryForFreeOR": ref(built_in_card("diamonds", diamonds.try_button)),
        "map": m.scene, "unlockButton": ref(card + "/Unlock"), "mapButton": ref(card + "/PlayButton", "Button"),
        "unlockImage": ref(card + "/LockedImage"), "tryForFree": ref(card + "/" + m.try_button),
    }


def map_manager():
    """The screen's refresh of the two built-in paid maps; every card follows the store itself."""
    coins, diamonds = mapcatalogue.built_in("coins"), mapcatalogue.built_in("diamonds")
    return {"type": "MapManager", "isAirportLocked": True, "isOffRoadLocked": True,
            "airportButton": ref(built_in_card("coins", "PlayButton"), "Button"),
            "OffRoadButton": ref(built_in_card("diamonds", "PlayButton"), "Button"),
            "airportButtonGO": ref(built_in_card("coins", "Unlock")),
            "OffRoadButtonGO": ref(built_in_card("diamonds", "Unlock")),
            "TryForFreeAP": ref(built_in_card("coins", coins.try_button)),
            "TryForFreeOR": ref(built_in_card("diamonds", diamonds.try_button))}


def map_panel():
    places, width = card_places(len(mapcatalogue.MAPS))
    cards = [map_card(m, x, width) for m, x in zip(mapcatalogue.MAPS, places)]
    return modal("MapSelectionPanel", (0, -20), (1060, 600), extra=[map_manager()],
                 focus=[m.scene + "/PlayButton" for m in mapcatalogue.MAPS], cancel="BackButton", children=[
                     text("Heading", "CHOOSE A MAP", (0, 255), size=(500, 50), font=34, color=ACCENT, bold=True),
                     *cards,
                     button("BackButton", "BACK", (-430, 255), [garage_call("MapSelectionBackButtonPressed")],
                            size=(140, 48), color=GREY),
                     race_menus.championship_button(400, 255),
                 ])


def settings_panel():
    am = "AudioManager"

    def switch_row(name, caption, y, on_button, off_button, on_text, off_text, on_method, off_method):
        # The button shown is the current state; pressing it switches to the other one.
        return obj(name, [rect((280, 40))], pos=(0, y), children=[
            text("Caption", caption, (-100, 0), size=(90, 36), font=20, color=DIM_TEXT, align="MiddleLeft"),
            image("Chip", (0, 0), (100, 30), "#6B7686"),  # the dim label stays readable on it
            text(on_text, "ON", (-24, 0), size=(50, 36), font=20, color=WHITE, bold=True),
            text(off_text, "OFF", (24, 0), size=(50, 36), font=20, color="#222222", bold=True),
            # Each says what pressing it does, as in the customisation garage's options.
            button(on_button, "TURN OFF", (98, 0), [call(SETTINGS, am, off_method)], size=(88, 30), color=GREY,
                   font=13),
            button(off_button, "TURN ON", (98, 0), [call(SETTINGS, am, on_method)], size=(88, 30), color=GO, font=13,
                   active=False),
        ])

    return image("Settings", (470, 310), (300, 90), PANEL, extra=[
        {"type": "AudioManager",
         "MusicOFFButton": ref(SETTINGS + "/Music/MusicOFFButton"),
         "MusicONButton": ref(SETTINGS + "/Music/MusicONButton"),
         "SFXOFFButton": ref(SETTINGS + "/Sound/SFXOFFButton"),
         "SFXONButton": ref(SETTINGS + "/Sound/SFXONButton"),
         "MUSICOFFTEXT": ref(SETTINGS + "/Music/MusicOffText", "Text"),
         "MUSICONTEXT": ref(SETTINGS + "/Music/MusicOnText", "Text"),
         "SFXOFFTEXT": ref(SETTINGS + "/Sound/SfxOffText", "Text"),
         "SFXONTEXT": ref(SETTINGS + "/Sound/SfxOnText", "Text")},
    ], children=[
        switch_row("Music", "Music", 20, "MusicONButton", "MusicOFFButton", "MusicOnText", "MusicOffText",
                   "MusicONPressed", "MusicOFFPressed"),
        switch_row("Sound", "Sound", -20, "SFXONButton", "SFXOFFButton", "SfxOnText", "SfxOffText",
                   "SFXONPressed", "SFXOFFPressed"),
    ])


def canvas():
    children = [top_bar(), statistics()] + browse_buttons() + start_menu.widgets(CANVAS, click_sound()) + [
        bottom_bar(),
        lock_panel(),
        settings_panel(),
        upgrade_panel(),
        map_panel(),
        *race_menus.panels(CANVAS, click_sound()),
        message("NotEnoughCoins", "Not enough coins", "Collect coins and diamonds on the maps.",
                "NotEnoughCoinsCloseButtonPressed", RED, extra=start_menu.car_price_notice(CANVAS + "/NotEnoughCoins")),
        message("UnlockedWindow", "UNLOCKED!", "The car is yours. Take it for a drive!",
                "UnlockedWindowCloseButtonPressed", GO),
    ] + start_menu.popups(CANVAS, click_sound())
    return obj(CANVAS, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Canvas", "sortingOrder": 0}, start_menu.root_screen(CANVAS)], children=children)


# ---- scene ---------------------------------------------------------------------------------------

def materials():
    m = cars.materials()
    m.update(garagestage.materials())
    m.update(livery.materials())
    return m


def build_scene():
    objects = [music_player(), ui_sounds(), progress_loader()]
    objects.append(ad_manager())  # ads
    objects += camera_and_lights()
    objects += [ground(), environment(), garage_cars(), canvas(), start_menu.helpers(CANVAS)]
    objects += race_menus.helpers(CANVAS)
    objects += twoplayer_menus.helpers(CANVAS)
    return {"materials": materials(), "objects": objects}


def main():
    write_scene("Garage", build_scene())


if __name__ == "__main__":
    main()
