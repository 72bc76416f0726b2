#!/usr/bin/env python3
"""Writes the item showroom scenes: content/scenes/Showroom.json (classic and concept cars on a
turning platform), WheelShowroom.json (wheel sets as pictures), and the two item scenes they open,
ItemScene.json and WheelScene.json, where the chosen item stands on a stand the player can turn
and a mechanic walks about.

The showroom cars are the shared models of cars.py. Each item template carries its driving
behaviours (the car controller, the engine hum) and switches them off itself in the scenes that
only show it, so the same template could drive in a map.

Run from anywhere: python3 content/tools/showroom.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "scenes")
sys.path.insert(0, HERE)
import cars  # noqa: E402
from scenedata import call, mesh, obj, rect  # noqa: E402

BALANCE_KEY = "ShowroomCoins"
WARNING_SECONDS = 2.0
GARAGE = "Garage"

# item name, model from cars.py, price, pick-up only, description
CAR_ITEMS = [
    ("ClassicCoupe", "Marlin", 0, False, "A rounded little coupe from the early days of the line."),
    ("ClassicRoadster", "Kestrel", 0, True,
     "The open two-seater. Nobody sells one: find it on the road and it is yours."),
    ("ConceptComet", "Comet", 50, False, "Low, wide and loud: the show car that started the RS range."),
    ("ClassicPickup", "Bison", 30, False, "A working truck with chrome on the bull bar."),
    ("ConceptRally", "Vandal", 80.5, False, "A gravel prototype with a roof bar of lamps."),
    ("ConceptNimbus", "Nimbus", 120, False, "Fins, scoops and a glass bubble: tomorrow's hyper car."),
]

# item name, rim colour, tyre colour, picture, price, description
WHEEL_ITEMS = [
    ("SteelWheels", "#9098A0", "#151515", "gen:metal", 0, "Plain pressed steel. They never break."),
    ("ChromeSpokes", "#E8ECF0", "#151515", "gen:checker", 25, "Forty spokes, polished by hand."),
    ("GoldMesh", "#D8A830", "#202020", "color:#d8a830", 60, "Mesh rims in gold, for the show floor."),
]


# ---- small builders ------------------------------------------------------------------------------









def text(name, value, pos, size=(400, 40), font=24, color="#FFFFFF", active=None):
    return obj(name, [rect(size), {"type": "Text", "text": value, "fontSize": font, "color": color}],
               pos=(pos[0], pos[1], 0), active=active)


def button(name, label, pos, calls, size=(180, 48), color="#203040", active=None):
    return obj(name, [rect(size), {"type": "Image", "color": color, "raycastTarget": True},
                      {"type": "Button", "onClick": calls}],
               children=[text("Label", label, (0, 0), size=size, font=22)], pos=(pos[0], pos[1], 0),
               active=active)


def panel(name, size, children, pos=(0, 0), color="#101820E8", active=None):
    return obj(name, [rect(size), {"type": "Image", "color": color, "raycastTarget": True}],
               children=children, pos=(pos[0], pos[1], 0), active=active)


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
    ], {"ShowroomFloor": {"color": floor}, "Stand": {"color": "#C8CCD4"}, "Mechanic": {"color": "#2C5FA8"},
        "MechanicSkin": {"color": "#E0B090"}}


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


def wheel_template(item, rim, tyre):
    # Upright wheel facing the camera; the stand turns it about its axle-free forward axis.
    return obj(item, children=[
        obj("Tyre", mesh("cylinder", item + "Tyre"), rot=(90, 0, 0), scale=(1.4, 0.25, 1.4)),
        obj("Rim", mesh("cylinder", item + "Rim"), pos=(0, 0, -0.02), rot=(90, 0, 0), scale=(0.95, 0.27, 0.95)),
        obj("Hub", mesh("sphere", item + "Rim"), pos=(0, 0, -0.2), scale=(0.25, 0.25, 0.25)),
    ])


def wheel_materials():
    m = {}
    for item, rim, tyre, _pic, _price, _desc in WHEEL_ITEMS:
        m[item + "Rim"] = {"color": rim}
        m[item + "Tyre"] = {"color": tyre}
    return m


# ---- showroom screens ----------------------------------------------------------------------------

MANAGER = "ItemManager"


def manager_call(method):
    return call(MANAGER, "ItemManager", method)


def showroom_canvas(title, other_label, other_scene):
    ui = [
        text("Title", title, (0, 320), font=34),
        text("ItemName", "", (0, 260), size=(600, 50), font=30),
        text("Coins", "", (470, 320), size=(300, 40)),
        text("Progress", "", (-470, 260), size=(300, 40)),
        button("Back", "Garage", (-560, 320), [call("Navigation/Back", "GoToScene", "go")], size=(140, 44),
               color="#503020"),
        button("Other", other_label, (-560, 200), [call("Navigation/Other", "GoToScene", "go")], size=(140, 44)),
        button("SettingsButton", "Settings", (560, 200), [call("Panels/Settings", "PanelSwitch", "open")],
               size=(140, 44)),
        button("Left", "<", (-560, 0), [manager_call("left")], size=(80, 80)),
        button("Right", ">", (560, 0), [manager_call("right")], size=(80, 80)),
        button("Play", "Play", (0, -310), [manager_call("play")], size=(200, 56), color="#206040"),
        button("DescriptionButton", "About", (-260, -310), [manager_call("showDescription")], size=(160, 48)),
        # The lock sits over the play control: a locked item offers its price and the buy button.
        panel("ItemLock", (420, 110), [
            text("Locked", "Locked", (0, 30), font=22, color="#F0C040"),
            text("Price", "", (-90, -20), size=(160, 40), font=26),
            button("Buy", "Buy", (110, -20), [manager_call("buyItem")], size=(140, 44), color="#806020"),
        ], pos=(0, -300), color="#201810F0"),
        text("LockedLabel", "Find it on the road to unlock it", (0, -240), size=(600, 40), color="#F0C040"),
        panel("DescriptionPanel", (640, 260), [
            text("Description", "", (0, 30), size=(600, 160), font=22),
            button("Close", "Close", (0, -90), [manager_call("hideDescription")], size=(140, 44)),
        ], pos=(0, 0)),
        panel("BuyWarning", (640, 220), [
            text("BuyText", "", (0, 40), size=(600, 100), font=22),
            button("Yes", "Yes", (-100, -60), [manager_call("doBuy")], size=(140, 48), color="#206040"),
            button("No", "No", (100, -60), [manager_call("dontBuy")], size=(140, 48), color="#602020"),
        ]),
        panel("Warning", (560, 80), [text("Text", "", (0, 0), size=(540, 60), color="#FF8060")], pos=(0, 120)),
        panel("Settings", (480, 240), [
            text("Heading", "Settings", (0, 80), font=28),
            button("Reset", "Reset progress", (0, 10), [call("Panels/ResetConfirm", "PanelSwitch", "open")],
                   size=(260, 48), color="#602020"),
            button("Close", "Close", (0, -70), [call("Panels/Settings", "PanelSwitch", "close")], size=(140, 44)),
        ], active=False),
        # Erasing everything is a second, explicit step behind the settings panel.
        panel("ResetConfirm", (640, 240), [
            text("Question", "Erase all progress: coins, cars, maps, items and settings?", (0, 50),
                 size=(600, 80), font=22),
            button("Yes", "Erase", (-100, -60), [manager_call("DeletePlayerPrefs"),
                                                 call("Panels/ResetConfirm", "PanelSwitch", "close"),
                                                 call("Panels/Settings", "PanelSwitch", "close")],
                   size=(140, 48), color="#802020"),
            button("No", "Keep", (100, -60), [call("Panels/ResetConfirm", "PanelSwitch", "close")],
                   size=(140, 48)),
        ], active=False),
        panel("Loading", (1280, 720), [text("Text", "Loading...", (0, 0), font=36)], color="#000000F0"),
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
    sounds = obj("Sounds", children=[sound("Button", 880), sound("Window", 660), sound("PopUp", 990)])
    return ui, [nav, panels, sounds]


def manager(index, two_d, items, extra):
    m = {
        "type": "ItemManager", "items": items, "defaultOpenedScene": "ItemScene", "twoDimensional": two_d,
        "managerIndex": index, "viewFirstItemOnStart": False, "showProgress": True, "saveCoinsAs": BALANCE_KEY,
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


def canvas(ui):
    return obj("Canvas", [{"type": "Canvas", "sortingOrder": 0}, rect((1280, 720))], children=ui)


def car_showroom():
    world, mats = sun_and_floor()
    mats.update(cars.materials())
    templates = {item: car_template(item, model) for item, model, _p, _l, _d in CAR_ITEMS}
    items = [{"prefab": {"template": item}, "itemName": item, "itemPrice": price, "doNotUnlockWithCoins": locked,
              "loadScene": "ItemScene", "hasDescription": True, "description": desc}
             for item, _model, price, locked, desc in CAR_ITEMS]
    # The platform's forward axis points up, so its turn about that axis is a turn about the vertical.
    platform = obj("Platform", [{"type": "ViewItem", "sensitivity": 0.3}], rot=(-90, 0, 0), children=[
        obj("Disc", mesh("cylinder", "Stand"), pos=(0, 0, -0.05), rot=(90, 0, 0), scale=(6, 0.05, 6)),
    ])
    ui, helpers = showroom_canvas("Showroom", "Wheels", "WheelShowroom")
    objects = [camera((0, 2.4, -8.5), (12, 0, 0))] + world + [platform, canvas(ui)] + helpers + [
        manager(0, False, items, {"rotatingPlatform": ref("Platform"), "image2D": ref("Canvas/Picture")})]
    ui.insert(0, obj("Picture", [rect((100, 100)), {"type": "Image", "color": "#FFFFFF",
                                                     "sprite": {"texture": "color:#303030"}}],
                     pos=(0, 40, 0), active=False))
    return {"materials": mats, "templates": templates, "objects": objects}


def wheel_showroom():
    world, mats = sun_and_floor("#30282A")
    items = [{"sprite": {"texture": pic}, "imageWidth": 360, "imageHeight": 360, "itemName": item,
              "itemPrice": price, "loadScene": "WheelScene", "hasDescription": True, "description": desc}
             for item, _rim, _tyre, pic, price, desc in WHEEL_ITEMS]
    ui, helpers = showroom_canvas("Wheel showroom", "Cars", "Showroom")
    ui.insert(0, obj("Picture", [rect((100, 100)), {"type": "Image", "color": "#FFFFFF",
                                                     "sprite": {"texture": "color:#303030"}}], pos=(0, 40, 0)))
    objects = [camera((0, 2.4, -8.5), (12, 0, 0))] + world + [
        obj("Platform", active=False), canvas(ui)] + helpers + [
        manager(1, True, items, {"rotatingPlatform": ref("Platform"), "image2D": ref("Canvas/Picture")})]
    return {"materials": mats, "objects": objects}


# ---- item scenes ---------------------------------------------------------------------------------

def mechanic():
    # A walking figure: w/s walks, a/d turns; its legs and arms swing while it walks.
    limbs = [
        obj("Body", mesh("capsule", "Mechanic"), pos=(0, 1.0, 0), scale=(0.5, 0.45, 0.35)),
        obj("Head", mesh("sphere", "MechanicSkin"), pos=(0, 1.65, 0), scale=(0.3, 0.3, 0.3)),
        obj("LegL", mesh("box", "Mechanic"), pos=(-0.12, 0.4, 0), scale=(0.14, 0.8, 0.14)),
        obj("LegR", mesh("box", "Mechanic"), pos=(0.12, 0.4, 0), scale=(0.14, 0.8, 0.14)),
    ]
    anim = {"type": "Animation", "playAutomatically": True, "clips": [
        {"name": "Idle", "loop": True, "length": 2, "bobHeight": 0.01, "bobSpeed": 0.5, "swingDegrees": 0,
         "parts": ["Body", "Head"]},
        {"name": "Walking", "loop": True, "length": 1, "bobHeight": 0.03, "bobSpeed": 2, "swingDegrees": 25,
         "parts": ["LegL", "LegR"]},
    ]}
    comps = [anim]
    if SIMPLE_MOVE:
        comps.append({"type": "SimpleMove"})
    return obj("Mechanic", comps, children=limbs, pos=(2.5, 0, 1.5), rot=(0, -90, 0))


# The walking component of the menus module; the figure only animates until it is in the build.
SIMPLE_MOVE = os.path.exists(os.path.join(HERE, "..", "..", "game", "menus", "SimpleMove.cpp"))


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
        text("Hint", "Drag to turn - w/s/a/d to walk", (0, -320), size=(600, 40), font=22),
        button("Back", back_label, (-560, 320), [call("Navigation/Back", "GoToScene", "go")], size=(160, 44),
               color="#503020"),
    ]
    nav = obj("Navigation", children=[obj("Back", [{"type": "GoToScene", "sceneName": back_scene}])])
    objects = [camera((0, 2.6, -8), (14, 0, 0))] + world + [stand, loader, mechanic(), canvas(ui), nav]
    return {"materials": m, "templates": templates, "objects": objects}


def write(name, scene):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    write("Showroom", car_showroom())
    car_templates = {item: car_template(item, model) for item, model, _p, _l, _d in CAR_ITEMS}
    write("ItemScene", item_scene(0, car_templates, [c[0] for c in CAR_ITEMS], cars.materials(), "Showroom",
                                  "Showroom", 0.0))
    write("WheelShowroom", wheel_showroom())
    wheel_templates = {item: wheel_template(item, rim, tyre) for item, rim, tyre, _p, _pr, _d in WHEEL_ITEMS}
    write("WheelScene", item_scene(1, wheel_templates, [w[0] for w in WHEEL_ITEMS], wheel_materials(),
                                   "WheelShowroom", "Wheels", 0.8))


if __name__ == "__main__":
    main()
