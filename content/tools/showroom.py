"""Writes the item showroom scenes: content/scenes/Showroom.json (classic and concept cars on a
turning platform), WheelShowroom.json (wheel sets on one too), and the two item scenes they open,
ItemScene.json and WheelScene.json, where the chosen item stands on a stand the player can turn
and a mechanic in overalls walks about.

The showroom cars are the shared models of cars.py. Each item template carries its driving
behaviours (the car controller, the engine hum) and switches them off itself in the scenes that
only show it, so the same template could drive in a map.

Run from the project root: python3 -m content.tools showroom
"""
import re
from typing import NamedTuple

from . import cars
from . import previews
from . import theme
from .scenedata import call, mesh, obj, rect, write_scene
from .theme import ACCENT, BLUE, DIM_TEXT, GO, GREY, PANEL, RED, WHITE

BALANCE_KEY = "ShowroomCoins"
WARNING_SECONDS = 2.0
GARAGE = "Garage"

# item name (its store key), model from cars.py, price, pick-up only, description
CAR_ITEMS = [
    ("ClassicCoupe", "Marlin", 0, False, "A rounded little hatchback from the early days of the line."),
    ("ClassicRoadster", "Kestrel", 0, True,
     "The two-door saloon with the long bonnet. Nobody sells one: find it on the road and it is yours."),
    ("ConceptComet", "Comet", 50, False, "Low, wide and loud: the show car that started the RS range."),
    ("ClassicPickup", "Bison", 30, False, "A working truck with chrome on the bull bar."),
    ("ConceptRally", "Vandal", 80.5, False, "A gravel prototype with a roof bar of lamps."),
    ("ConceptNimbus", "Nimbus", 120, False, "Fins, scoops and a glass bubble: tomorrow's hyper car."),
]

class WheelItem(NamedTuple):
    name: str
    rim: str  # colours
    tyre: str
    style: int  # which of carmesh.RIM_STYLES
    price: float
    description: str


# Their pictures come from previews.py, which renders these very sets.
WHEEL_ITEMS = [
    WheelItem("SteelWheels", rim="#9098A0", tyre="#151515", style=2, price=0,
              description="Plain pressed steel. They never break."),
    WheelItem("ChromeSpokes", rim="#E8ECF0", tyre="#151515", style=0, price=25,
              description="Forty spokes, polished by hand."),
    WheelItem("GoldMesh", rim="#D8A830", tyre="#202020", style=1, price=60,
              description="Mesh rims in gold, for the show floor."),
]


# ---- small builders ------------------------------------------------------------------------------

COINS_NAME = "Showroom coins"


# Items whose store key (kept: progress is stored under it) no longer says what the model is.
SHOWN_NAMES = {"ClassicCoupe": "Classic Hatch", "ClassicRoadster": "Classic Saloon"}


def shown_name(item):
    """"ConceptComet" -> "Concept Comet": the item's store key stays, the player reads words."""
    return SHOWN_NAMES.get(item) or re.sub(r"(?<=[a-z])(?=[A-Z])", " ", item)


def text(name, value, pos, size=(400, 40), font=24, color=WHITE, active=None, bold=False, align="MiddleCenter"):
    return theme.text(name, value, pos, size=size, font=font, color=color, bold=bold, align=align, active=active)


def button(name, label, pos, calls, size=(180, 48), color=BLUE, active=None, font=22):
    return theme.button(name, label, pos, calls, size=size, color=color, active=active, font=font)


def panel(name, size, children, pos=(0, 0), color=PANEL, active=None):
    return theme.image(name, pos, size, color, children=children, active=active, catches=True)


def popup(name, size, children, focus, cancel, active=None, extra=None):
    """A themed pop-up of the showroom canvas; `focus` and `cancel` are its children's names."""
    path = "Canvas/" + name
    keys = theme.screen([path + "/" + f for f in focus], cancel=path + "/" + cancel)
    m = theme.modal(name, (0, 0), size, children, extra=[keys] + (extra or []))
    if active is not None:
        m["active"] = active
    else:
        del m["active"]
    return m


def sound(name, hz):
    return obj(name, [{"type": "AudioSource", "clip": {"clip": "tone:%d:0.06" % hz}, "playOnAwake": False,
                       "volume": 0.5}])


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def sun_and_floor(floor="#2A2E34"):
    return [
        obj("Sun", [{"type": "Light", "lightType": "directional", "intensity": 1.1}], rot=(50, -30, 0)),
        obj("Fill", [{"type": "Light", "lightType": "point", "intensity": 1.5, "range": 12}], pos=(0, 4, -3)),
        obj("Floor", mesh("plane", "ShowroomFloor"), pos=(0, -0.06, 0), scale=(3, 1, 3)),
    ], {"ShowroomFloor": {"color": floor}, "Stand": {"color": "#7C838E"}, "Mechanic": {"color": "#2C5FA8"},
        "MechanicSkin": {"color": "#E0B090"}, "MechanicCap": {"color": "#C8302A"},
        "MechanicBoot": {"color": "#2A2420"}, "MechanicTool": {"color": "#B8BEC6", "specular": 0.8}}


def camera(pos, rot):
    return obj("Main Camera", [{"type": "Camera", "fieldOfView": 50}, {"type": "AudioListener"}], pos=pos, rot=rot)


# ---- item templates ------------------------------------------------------------------------------

# Scenes that only show an item: there it neither drives nor hums.
SHOW_SCENES = ("Showroom", "ItemScene")


def hide_behaviours(root, behaviours):
    return [{"type": "DisableScriptsInItemScene", "itemSelectionScene": scene,
             "scripts": [ref(root + "/" + path if path else root, comp) for path, comp in behaviours]}
            for scene in SHOW_SCENES]


def car_template(item, model):
    hum = obj("EngineHum", [{"type": "AudioSource", "clip": {"clip": "tone:70:1"}, "loop": True,
                             "playOnAwake": True, "volume": 0.3}])
    behaviours = [("", "MobileCarController"), ("EngineHum", "AudioSource")]
    return obj(item, [{"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
                      cars.controller(model)] + hide_behaviours(item, behaviours),
               children=cars.model_parts(model) + [hum])


def wheel_template(w, lift=0.0):
    # Upright wheel facing the camera; the stand turns it about its axle-free forward axis. Lifted,
    # it stands on the floor where it is put.
    parts = previews.wheel_parts(w.name + "Tyre", w.name + "Rim", w.style, radius=0.7, width=0.5)
    if lift:
        parts = [obj("Wheel", children=parts, pos=(0, lift, 0))]
    return obj(w.name, children=parts)


def wheel_materials():
    m = {}
    for w in WHEEL_ITEMS:
        m[w.name + "Rim"] = {"color": w.rim}
        m[w.name + "Tyre"] = {"color": w.tyre}
    return m


# ---- showroom screens ----------------------------------------------------------------------------

MANAGER = "ItemManager"


def manager_call(method):
    return call(MANAGER, "ItemManager", method)


def showroom_canvas(title, other_label, other_scene):
    notice = "Canvas/PlayNotice"
    ui = [
        text("Title", title.upper(), (0, 315), size=(500, 50), font=36, bold=True),
        text("ItemName", "", (0, 250), size=(600, 50), font=32, bold=True),
        theme.image("CoinsPanel", (470, 315), (320, 52), PANEL),
        text("Coins", "", (470, 315), size=(300, 40), font=22, color=theme.COIN, bold=True),
        theme.image("ProgressPanel", (-480, 255), (300, 40), PANEL),  # left edge in line with the buttons
        text("Progress", "", (-480, 255), size=(300, 36), font=20, color=DIM_TEXT),
        button("Back", "< GARAGE", (-540, 315), [call("Navigation/Back", "GoToScene", "go")], size=(180, 48),
               color=GREY),
        button("Other", other_label, (-540, 200), [call("Navigation/Other", "GoToScene", "go")], size=(180, 48)),
        button("SettingsButton", "OPTIONS", (540, 200), [call("Panels/Settings", "PanelSwitch", "open")],
               size=(180, 48), color=GREY),
        button("Left", "<", (-580, 0), [manager_call("left")], size=(80, 120), color=GREY, font=48),
        button("Right", ">", (580, 0), [manager_call("right")], size=(80, 120), color=GREY, font=48),
        button("Play", "PLAY", (0, -310), [call("ItemPlayGuard", "ItemPlayGuard", "play")], size=(240, 64), color=GO,
               font=28),
        button("DescriptionButton", "ABOUT", (-280, -310), [manager_call("showDescription")], size=(180, 56)),
        # The lock sits above the play control, never over it: the price and the buy button.
        panel("ItemLock", (460, 64), [
            text("Locked", "LOCKED", (-150, 0), size=(120, 40), font=22, color=ACCENT, bold=True),
            text("Price", "", (-20, 0), size=(110, 40), font=26, align="MiddleRight", bold=True),
            theme.coin_icon("CoinIcon", (55, 0), size=28),
            button("Buy", "BUY", (160, 0), [manager_call("buyItem")], size=(120, 48), color=ACCENT),
        ], pos=(0, -215)),
        text("LockedLabel", "Find it on the road to unlock it", (0, -215), size=(600, 40), color=ACCENT, bold=True),
        panel("Warning", (560, 80), [text("Text", "", (0, 0), size=(540, 60), color="#FF8060", bold=True)],
              pos=(0, 120), color=theme.PANEL_SOLID),
        popup("DescriptionPanel", (640, 300), [
            theme.band("Band", 125, 640, "ABOUT", BLUE),
            text("Description", "", (0, 10), size=(580, 160), font=22),
            button("Close", "CLOSE", (0, -105), [manager_call("hideDescription")], size=(160, 48), color=GREY),
        ], ["Close"], "Close"),
        popup("BuyWarning", (640, 240), [
            theme.band("Band", 95, 640, "Buy this item?", BLUE),
            text("BuyText", "", (0, 15), size=(580, 80), font=22),
            button("Yes", "BUY", (-110, -70), [manager_call("doBuy")], size=(180, 52), color=GO),
            button("No", "CANCEL", (110, -70), [manager_call("dontBuy")], size=(180, 52), color=GREY),
        ], ["Yes"], "No"),
        popup("Settings", (520, 260), [
            theme.band("Band", 105, 520, "OPTIONS", BLUE),
            button("Reset", "RESET PROGRESS", (0, 10), [call("Panels/ResetConfirm", "PanelSwitch", "open")],
                   size=(280, 52), color=RED),
            button("Close", "CLOSE", (0, -80), [call("Panels/Settings", "PanelSwitch", "close")], size=(160, 48),
                   color=GREY),
        ], ["Close"], "Close", active=False),
        # Erasing everything is a second, explicit step behind the options; the keyboard starts on Keep.
        popup("ResetConfirm", (640, 260), [
            theme.band("Band", 105, 640, "Erase all progress?", RED),
            text("Question", "Coins, cars, maps, items and settings all start again from nothing.", (0, 25),
                 size=(580, 80), font=22),
            button("Yes", "ERASE", (-110, -75), [manager_call("DeletePlayerPrefs"),
                                                 call("Panels/ResetConfirm", "PanelSwitch", "close"),
                                                 call("Panels/Settings", "PanelSwitch", "close")],
                   size=(180, 52), color=RED),
            button("No", "KEEP", (110, -75), [call("Panels/ResetConfirm", "PanelSwitch", "close")],
                   size=(180, 52), color=GREY),
        ], ["No"], "No", active=False),
        popup("PlayNotice", (580, 280), [
            theme.band("Band", 115, 580, "Buy this item first", RED),
            text("Body", "", (0, 15), size=(520, 110), font=22),
            button("CloseButton", "OK", (0, -85), [call(notice, "MessageBox", "Close")], size=(160, 52),
                   color=GREY),
        ], ["CloseButton"], "CloseButton", active=False,
            extra=[{"type": "MessageBox", "Heading": ref(notice + "/Band/Heading", "Text"),
                    "Body": ref(notice + "/Body", "Text")}]),
        panel("Loading", (1280, 720), [text("Text", "Loading...", (0, 0), font=36, bold=True)], color="#0A0E14F0"),
    ]
    nav = obj("Navigation", children=[
        obj("Back", [{"type": "GoToScene", "sceneName": GARAGE, "buttonSound": ref("Sounds/Button", "AudioSource")}]),
        obj("Other", [{"type": "GoToScene", "sceneName": other_scene,
                       "buttonSound": ref("Sounds/Button", "AudioSource")}]),
    ])
    panels = obj("Panels", children=[
        obj("Settings", [{"type": "PanelSwitch", "panel": ref("Canvas/Settings"),
                          "sound": ref("Sounds/Window", "AudioSource")}]),
        obj("ResetConfirm", [{"type": "PanelSwitch", "panel": ref("Canvas/ResetConfirm"),
                              "sound": ref("Sounds/PopUp", "AudioSource")}]),
    ])
    guard = obj("ItemPlayGuard", [{"type": "ItemPlayGuard", "manager": ref(MANAGER, "ItemManager"),
                                   "message": ref(notice, "MessageBox")}])
    sounds = obj("Sounds", children=[sound("Button", 880), sound("Window", 660), sound("PopUp", 990)])
    return ui, [nav, panels, guard, sounds]


def manager(index, two_d, items, extra):
    m = {
        "type": "ItemManager", "items": items, "defaultOpenedScene": "ItemScene", "twoDimensional": two_d,
        "managerIndex": index, "viewFirstItemOnStart": False, "showProgress": True, "saveCoinsAs": BALANCE_KEY,
        "coinsName": COINS_NAME,
        "warningDuration": WARNING_SECONDS,
        "leftButton": ref("Canvas/Left"), "rightButton": ref("Canvas/Right"),
        "itemName": ref("Canvas/ItemName"), "itemLock": ref("Canvas/ItemLock"),
        "itemPrice": ref("Canvas/ItemLock/Price"), "coinsLabel": ref("Canvas/Coins"),
        "progressLabel": ref("Canvas/Progress"), "lockedLabel": ref("Canvas/LockedLabel"),
        "loading": ref("Canvas/Loading"), "warning": ref("Canvas/Warning"),
        "descriptionPanel": ref("Canvas/DescriptionPanel"),
        "description": ref("Canvas/DescriptionPanel/Description"),
        "descriptionButton": ref("Canvas/DescriptionButton"), "buyWarning": ref("Canvas/BuyWarning"),
        "buyText": ref("Canvas/BuyWarning/BuyText"),
        "buttonSound": ref("Sounds/Button", "AudioSource"), "windowSound": ref("Sounds/Window", "AudioSource"),
        "popUpSound": ref("Sounds/PopUp", "AudioSource"),
    }
    m.update(extra)
    return obj(MANAGER, [m])


def canvas(ui, keys):
    return obj("Canvas", [{"type": "Canvas", "sortingOrder": 0}, rect((1280, 720)), keys], children=ui)


def browse_keys():
    """The showroom by keyboard: it opens on Play, Left / Right browse, Escape goes back."""
    return theme.screen(["Canvas/Play"], cancel="Canvas/Back", modal=False, previous="Canvas/Left",
                        next_="Canvas/Right")


def car_showroom():
    world, mats = sun_and_floor()
    mats.update(cars.materials())
    templates = {item: car_template(item, model) for item, model, _p, _l, _d in CAR_ITEMS}
    items = [{"prefab": {"template": item}, "itemName": item, "displayName": shown_name(item), "itemPrice": price,
              "doNotUnlockWithCoins": locked,
              "loadScene": "ItemScene", "hasDescription": True, "description": desc}
             for item, _model, price, locked, desc in CAR_ITEMS]
    # The platform's forward axis points up, so its turn about that axis is a turn about the vertical.
    platform = obj("Platform", [{"type": "ViewItem", "sensitivity": 0.3}], rot=(-90, 0, 0), children=[
        obj("Disc", mesh("cylinder", "Stand"), pos=(0, 0, -0.05), rot=(90, 0, 0), scale=(6, 0.05, 6)),
    ])
    ui, helpers = showroom_canvas("Showroom", "WHEELS", "WheelShowroom")
    # The car opens showing its front quarter, as in the garage.
    view = camera(theme.orbit_position((0, 0.6, 0), 8.66, 12, theme.FRONT_QUARTER_YAW), (12, theme.FRONT_QUARTER_YAW, 0))
    objects = [view] + world + [platform, canvas(ui, browse_keys())] + helpers + [
        manager(0, False, items, {"rotatingPlatform": ref("Platform"), "image2D": ref("Canvas/Picture")})]
    ui.insert(0, obj("Picture", [rect((100, 100)), {"type": "Image", "color": "#FFFFFF",
                                                     "sprite": {"texture": "color:#303030"}}],
                     pos=(0, 40, 0), active=False))
    return {"materials": mats, "templates": templates, "objects": objects}


def wheel_showroom():
    world, mats = sun_and_floor("#30282A")
    mats.update(wheel_materials())
    # Each set as itself, on a turning platform like the cars, seen from a little to the left of its
    # face (its rim faces -Z), so its tread shows too.
    templates = {w.name: wheel_template(w, lift=0.72) for w in WHEEL_ITEMS}
    items = [{"prefab": {"template": w.name}, "itemName": w.name, "displayName": shown_name(w.name),
              "itemPrice": w.price, "loadScene": "WheelScene", "hasDescription": True, "description": w.description}
             for w in WHEEL_ITEMS]
    platform = obj("Platform", [{"type": "ViewItem", "sensitivity": 0.3}], rot=(-90, 0, 0), children=[
        obj("Disc", mesh("cylinder", "Stand"), pos=(0, 0, -0.05), rot=(90, 0, 0), scale=(2.4, 0.05, 2.4)),
    ])
    ui, helpers = showroom_canvas("Wheel showroom", "CARS", "Showroom")
    view = camera(theme.orbit_position((0, 0.7, 0), 4.4, 10, 30), (10, 30, 0))
    objects = [view] + world + [platform, canvas(ui, browse_keys())] + helpers + [
        manager(1, False, items, {"rotatingPlatform": ref("Platform")})]
    return {"materials": mats, "templates": templates, "objects": objects}


# ---- item scenes ---------------------------------------------------------------------------------

def mechanic():
    # A walking figure in overalls and a cap, a spanner in one hand: w/s walks, a/d turns. Its legs
    # and arms hang from hip and shoulder pivots, so they swing from there while it walks.
    def limb(name, pivot, length, width, material, foot=None):
        parts = [obj("Limb", mesh("box", material), pos=(0, -length / 2, 0), scale=(width, length, width))]
        if foot:
            parts.append(obj(foot[0], mesh("box", foot[1]), pos=foot[2], scale=foot[3]))
        return obj(name, children=parts, pos=pivot)
    boot = ("Boot", "MechanicBoot", (0, -0.86, 0.05), (0.17, 0.1, 0.28))
    hand = ("Hand", "MechanicSkin", (0, -0.66, 0), (0.1, 0.1, 0.1))
    limbs = [
        obj("Body", children=[
            obj("Torso", mesh("box", "Mechanic"), pos=(0, 1.22, 0), scale=(0.46, 0.6, 0.26)),
            obj("Belt", mesh("box", "MechanicBoot"), pos=(0, 0.93, 0), scale=(0.47, 0.06, 0.27)),
            obj("Hips", mesh("box", "Mechanic"), pos=(0, 0.86, 0), scale=(0.44, 0.14, 0.25)),
            obj("Badge", mesh("box", "MechanicCap"), pos=(0.11, 1.36, 0.131), scale=(0.1, 0.06, 0.01)),
        ]),
        obj("Head", children=[
            obj("Neck", mesh("cylinder", "MechanicSkin"), pos=(0, 1.56, 0), scale=(0.1, 0.05, 0.1)),
            obj("Face", mesh("sphere", "MechanicSkin"), pos=(0, 1.72, 0), scale=(0.24, 0.27, 0.24)),
            obj("Cap", mesh("sphere", "MechanicCap"), pos=(0, 1.8, -0.01), scale=(0.26, 0.16, 0.26)),
            obj("Peak", mesh("box", "MechanicCap"), pos=(0, 1.79, 0.14), scale=(0.2, 0.02, 0.12)),
        ]),
        limb("LegL", (-0.11, 0.92, 0), 0.82, 0.17, "Mechanic", boot),
        limb("LegR", (0.11, 0.92, 0), 0.82, 0.17, "Mechanic", boot),
        limb("ArmR", (0.3, 1.47, 0), 0.6, 0.12, "Mechanic", hand),
        obj("ArmL", children=[
            obj("Limb", mesh("box", "Mechanic"), pos=(0, -0.3, 0), scale=(0.12, 0.6, 0.12)),
            obj("Hand", mesh("box", "MechanicSkin"), pos=(0, -0.66, 0), scale=(0.1, 0.1, 0.1)),
            obj("Spanner", mesh("box", "MechanicTool"), pos=(0, -0.66, 0.12), scale=(0.04, 0.03, 0.3)),
        ], pos=(-0.3, 1.47, 0)),
    ]
    # Legs against each other, each arm with the other side's leg.
    anim = {"type": "Animation", "playAutomatically": True, "clips": [
        {"name": "Idle", "loop": True, "length": 2, "bobHeight": 0.01, "bobSpeed": 0.5, "swingDegrees": 0,
         "parts": ["Body", "Head"]},
        {"name": "Walking", "loop": True, "length": 1, "bobHeight": 0.03, "bobSpeed": 2, "swingDegrees": 25,
         "parts": ["LegL", "LegR", "ArmR", "ArmL"]},
    ]}
    return obj("Mechanic", [anim, {"type": "SimpleMove"}], children=limbs, pos=(2.5, 0, 1.5), rot=(0, -90, 0))


def item_scene(index, templates, names, mats, back_scene, back_label, stand_height):
    world, m = sun_and_floor()
    m.update(mats)
    # The stand's forward axis points up: ViewItem's turn about it spins the item about the vertical.
    stand = obj("Stand", [{"type": "ViewItem", "sensitivity": 2, "counterclockwise": False}],
                pos=(0, stand_height, 0), rot=(-90, 0, 0), children=[
                    obj("Base", mesh("cylinder", "Stand"), pos=(0, 0, -stand_height - 0.02), rot=(90, 0, 0),
                        scale=(5, 0.05, 5)),
                    obj("ItemPosition", rot=(90, 0, 0)),
                ])
    loader = obj("ItemLoader", [{"type": "LoadItem", "managerIndex": index, "itemPosition": ref("Stand/ItemPosition"),
                                 "items": [{"template": n} for n in names]}])
    ui = [
        panel("HintPanel", (560, 48), [text("Hint", "Drag to turn the item   W S A D walk", (0, 0), size=(540, 40),
                                            font=20)], pos=(0, -320)),
        button("Back", "< " + back_label.upper(), (-500, 315), [call("Navigation/Back", "GoToScene", "go")],
               size=(260, 48), color=GREY),
        button("Home", "GARAGE", (-265, 315), [call("Navigation/Home", "GoToScene", "go")], size=(180, 48),
               color=GREY),
    ]
    nav = obj("Navigation", children=[obj("Back", [{"type": "GoToScene", "sceneName": back_scene}]),
                                      obj("Home", [{"type": "GoToScene", "sceneName": GARAGE}])])
    keys = theme.screen(["Canvas/Back"], cancel="Canvas/Back", modal=False)
    objects = [camera((0, 2.6, -8), (14, 0, 0))] + world + [stand, loader, mechanic(), canvas(ui, keys), nav]
    return {"materials": m, "templates": templates, "objects": objects}


def main():
    write_scene("Showroom", car_showroom())
    car_templates = {item: car_template(item, model) for item, model, _p, _l, _d in CAR_ITEMS}
    write_scene("ItemScene", item_scene(0, car_templates, [c[0] for c in CAR_ITEMS], cars.materials(), "Showroom",
                                  "Showroom", 0.0))
    write_scene("WheelShowroom", wheel_showroom())
    wheel_templates = {w.name: wheel_template(w) for w in WHEEL_ITEMS}
    write_scene("WheelScene", item_scene(1, wheel_templates, [w.name for w in WHEEL_ITEMS], wheel_materials(),
                                   "WheelShowroom", "Wheel showroom", 0.8))


if __name__ == "__main__":
    main()
