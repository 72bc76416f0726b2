"""Writes the driving maps of mapcatalogue.py built here (City, Airport, OffRoad): content/scenes/NAME.json.
The Harbour and TestTrack have modules of their own (harbour.py, testtrack.py) built on this one's kit.

Every map has the same driving kit: the six cars as templates (tagged "Player", named as the garage
names them), a spawn point, the sky and the sun, the chase and bonnet cameras, the HUD with its
steering-mode buttons and minimap, and the pause panel. The maps differ in their ground, their
obstacles and where the coins and diamonds lie.

Which controller drives which car:
  standard controller  Kestrel, Marlin, Comet, Nimbus, Halcyon: exhaust flames, crash sounds, reversing
                       lights, lamps with a glowing body material, headlight beams
  physics kit          Bison: P freezes and releases it
  arcade controller    Vandal: lamps with brake lights, engine sound through the bridge
The maps spawn the car named in "CurrentCar"; TestTrack spawns the car chosen in
the customisation garage ("CarSelected") with `driving_kit(..., spawner="CarSpawn")`. Every car carries the tuning loaders of its index in the
shared car order, so kit, spoiler, wheels, stage, paint and neon from that garage show on every map.
The HUD is hud.py's; the barriers and the safety net round each map are bounds.py's.

Run from the project root: python3 -m content.tools maps
"""
import json
import math
import random

from . import bounds
from . import airportdetail
from . import cars
from . import circuit
from . import citydetail
from . import terrain
from . import trackside
from . import course
from . import hud as driving_hud
from . import livery
from . import mapcatalogue
from . import output
from . import pause_menu
from . import race
from . import scenedata
from . import splitscreen
from .scenedata import BARRIER, TRUNK, call, mesh, ref, surface
# The customisation garage's interchangeable parts, so tuned cars look the same on the track.
from . import customise

STANDARD = ("Kestrel", "Marlin", "Comet", "Nimbus", "Halcyon")
KIT = ("Bison",)
ARCADE = ("Vandal",)

GARAGE_SCENE = "Garage"
UNLOCK_ITEM = "ClassicRoadster"
CRASH_CLIPS = ["sfx:impact1", "sfx:impact2", "sfx:impact3"]
STAGE_TABLE = {"MaxSpeed": [0, 10, 20], "Torque": [0, 150, 300], "Pitch": [0.0, 0.05, 0.1], "Brake": [0, 300, 600]}


# ---- building blocks -----------------------------------------------------------------------------

def r(v):
    return round(v, 3)


def obj(*args, **kwargs):
    return scenedata.obj(*args, digits=3, **kwargs)






def box(name, pos, size, material, solid=True, rot=None, active=None, extra=None, made_of=None):
    comps = mesh("box", material)
    if solid:
        comps.append(scenedata.surface({"type": "BoxCollider"}, made_of or {}))
    comps += extra or []
    return obj(name, comps, pos=pos, scale=size, rot=rot, active=active)




def clip(text):
    return {"clip": text}


def audio(name, clip_text=None, loop=False, play=False, volume=1.0, pos=None):
    a = {"type": "AudioSource", "loop": loop, "playOnAwake": play, "volume": volume, "spatial": True}
    if clip_text:
        a["clip"] = clip(clip_text)
    return obj(name, [a], pos=pos)


def base_materials():
    return {
        "Asphalt": {"color": "#3A3D42", "textures": {"_MainTex": "gen:asphalt"}},
        "Road": {"color": "#FFFFFF", "textures": {"_MainTex": "gen:road"}},
        "Grass": {"color": "#5E8C3A", "textures": {"_MainTex": "gen:grass"}},
        "Dirt": {"color": "#8A6A45", "textures": {"_MainTex": "gen:dirt"}},
        "Sand": {"color": "#C8B27A", "textures": {"_MainTex": "gen:sand"}},
        "Concrete": {"color": "#A8A8A0", "textures": {"_MainTex": "gen:concrete"}},
        "Brick": {"color": "#A4553A", "textures": {"_MainTex": "gen:brick"}},
        "Metal": {"color": "#8C96A0", "textures": {"_MainTex": "gen:metal"}},
        "Kerb": {"color": "#C8C8C8"},
        "Pavement": {"color": "#9A9A94", "textures": {"_MainTex": "gen:concrete"}},
        "Glass": {"color": "#6F8FA8", "emission": "#101820"},
        "Lamp": {"color": "#FFF4C8", "emission": "#FFE9A0"},
        "Pole": {"color": "#30343A"},
        "Gold": {"color": "#F2C230", "emission": "#5A4000"},
        "DiamondBlue": {"color": "#7FE8FF", "emission": "#1A6078"},
        "Bonus": {"color": "#30D060", "emission": "#0A4018"},
        "Unlock": {"color": "#D040D0", "emission": "#401040"},
        "Rock": {"color": "#77736C", "textures": {"_MainTex": "gen:noise"}},
        "Bark": {"color": "#5A4028"},
        "Leaves": {"color": "#2F6A2A"},
        "Hangar": {"color": "#B8C0C8", "textures": {"_MainTex": "gen:metal"}},
        "Stripe": {"color": "#F0F0F0"},
        "Ramp": {"color": "#D09020", "textures": {"_MainTex": "gen:checker"}},
        "Wall": {"color": "#B03028"},
        "CarLampOn": {"color": "#FFF8E0", "emission": "#FFF0B0"},
        "CarLampOff": {"color": "#6A6A60"},
        "ReverseLamp": {"color": "#F8F8F8", "emission": "#E0E0E0"},
        "BrakeLamp": {"color": "#FF2020", "emission": "#FF0000"},
        "MapArrow": {"color": "#FF3030", "emission": "#FF2020"},
        # rims of the customisation garage's wheel sets
        "WheelChrome": {"color": "#E8ECF0"},
        "WheelGold": {"color": "#D4AF37"},
    }


# ---- cars ----------------------------------------------------------------------------------------

def effect_templates():
    smoke = obj("Smoke", [{"type": "ParticleSystem", "duration": 0.3, "startLifetime": 0.8, "loop": False,
                           "playOnAwake": True, "emissionRate": 30, "burst": 16, "color": "#8A8A8AC0",
                           "startSize": 0.6, "startSpeed": 1.2},
                          {"type": "DestroyParticleSystem"}])
    sparks = obj("Sparks", [{"type": "ParticleSystem", "duration": 0.1, "startLifetime": 0.3, "loop": False,
                             "playOnAwake": True, "emissionRate": 0, "burst": 6, "color": "#FFD040",
                             "startSize": 0.08, "startSpeed": 4, "gravity": 1},
                            {"type": "DestroyParticleSystem"}])
    return {"Smoke": smoke, "Sparks": sparks}


def body_with_lamp_slot(parts):
    """The car body gets a second material slot for the lamp glow that the light switches swap."""
    out = []
    for p in parts:
        if p["name"] == "Body":
            p = json.loads(json.dumps(p))
            for c in p["components"]:
                if c["type"] == "MeshRenderer" and len(c["materials"]) < 2:
                    c["materials"].append({"material": "CarLampOff"})
        out.append(p)
    return out


def lamp(name, kind, pos, rot=None, enabled=False, intensity=2.0, rng=25.0, color="#FFF4D8"):
    return obj(name, [{"type": "Light", "enabled": enabled, "lightType": kind, "color": color,
                       "intensity": intensity, "range": rng, "spotAngle": 50}], pos=pos, rot=rot)


def damage_sound(name):
    return {"type": "DamageSound", "source": ref(name + "/CrashAudio", "AudioSource"),
            "clips": [clip(c) for c in CRASH_CLIPS], "UseParticles": True,
            "Smoke": {"template": "Smoke"}, "Sparks": {"template": "Sparks"},
            "ScrapeSource": ref(name + "/ScrapeAudio", "AudioSource"), "UseExpensiveEffect": False}


def light_switch(name):
    return {"type": "ToggleCarLights", "lightsOn": False,
            "frontLightLeft": ref(name + "/Lamps/FrontLeft", "Light"),
            "frontLightRight": ref(name + "/Lamps/FrontRight", "Light"),
            "insideLight": ref(name + "/Lamps/Inside", "Light"),
            "carRenderer": ref(name + "/Body", "MeshRenderer"), "emissionMaterialIndex": 1,
            "lightsOnMaterial": {"material": "CarLampOn"}, "lightsOffMaterial": {"material": "CarLampOff"},
            "lightToggleKey": "l"}


def car_lamps(c):
    front = c.length / 2 + 0.1
    top = c.ride + c.body_height
    return obj("Lamps", children=[
        lamp("FrontLeft", "spot", (-c.width * 0.34, top - 0.12, front)),
        lamp("FrontRight", "spot", (c.width * 0.34, top - 0.12, front)),
        lamp("Inside", "point", (0, top + 0.2, 0), intensity=0.6, rng=2.5),
    ])


def tail_group(name, c, material, active, light_color):
    back = -c.length / 2 - 0.02
    y = c.ride + c.body_height - 0.2
    return obj(name, children=[
        box("LampL", (-c.width * 0.3, y, back), (0.22, 0.08, 0.03), material, solid=False),
        box("LampR", (c.width * 0.3, y, back), (0.22, 0.08, 0.03), material, solid=False),
        lamp("Glow", "point", (0, y, back - 0.3), enabled=True, intensity=0.8, rng=4, color=light_color),
    ], active=active)


def exhaust(c):
    back = -c.length / 2 - 0.08
    flame = {"type": "ParticleSystem", "duration": 0.15, "startLifetime": 0.25, "loop": False,
             "playOnAwake": False, "emissionRate": 40, "burst": 10, "color": "#FF8A20", "startSize": 0.18,
             "startSpeed": 2.5}
    return obj("Exhaust", [{"type": "AudioSource", "clip": clip("sfx:pop"), "playOnAwake": False, "spatial": True},
                           {"type": "Exhaust", "Exhausts": [ref(c.name + "/Exhaust/FlameL", "ParticleSystem"),
                                                            ref(c.name + "/Exhaust/FlameR", "ParticleSystem")]}],
               children=[obj("FlameL", [flame], pos=(-c.width * 0.25, 0, 0), rot=(-90, 0, 0)),
                         obj("FlameR", [flame], pos=(c.width * 0.25, 0, 0), rot=(-90, 0, 0))],
               pos=(0, c.ride + 0.12, back))


def tuning(index, c):
    """Interchangeable parts and the loaders of an index-spawned car."""
    comps, parts = livery.looks(index, c, c.name)
    n = c.name
    if n in STANDARD:
        perf = {"type": "LoaderPerformanceTuning", "CarNumber": index,
                "CarControllerScript": ref(n, "StandardCarController"),
                "CarAudioScript": ref(n, "StandardCarEngineAudio")}
        perf.update(STAGE_TABLE)
        comps.insert(1, perf)
    return comps, parts


def driving_car(index, c, with_tuning=False):
    n = c.name
    parts = cars.model_parts(n)
    if with_tuning:
        parts = livery.without_tuned_parts(parts)
    parts = body_with_lamp_slot(parts)
    children = parts + [audio("CrashAudio", pos=(0, 0.6, 0)),
                        audio("ScrapeAudio", "sfx:scrape", pos=(0, 0.3, 0)), car_lamps(c)]
    comps = [{"type": "Rigidbody", "mass": 1200}]
    engine_note = {"type": "AudioSource", "clip": clip("tone:92:1"), "loop": True, "playOnAwake": True,
                   "volume": 0.35, "spatial": True}
    if n in STANDARD:
        mph = round(c.max_speed / 1.609344)
        comps += [engine_note,
                  {"type": "StandardCarController", "topSpeed": mph,
                   "fullTorqueOverAllWheels": round(c.engine_torque * 6), "brakeTorque": c.brake_torque,
                   "Exhaust": ref(n + "/Exhaust", "Exhaust")},
                  {"type": "StandardCarEngineAudio", "pitchMultiplier": 1},
                  damage_sound(n),
                  {"type": "ReverseLight", "car": ref(n, "StandardCarController"), "ReverseObj": ref(n + "/ReverseLights")},
                  light_switch(n),
                  {"type": "HeadLight", "HeadLightOBJ": ref(n + "/Beams"), "isOn": False}]
        children += [exhaust(c), tail_group("ReverseLights", c, "ReverseLamp", False, "#FFFFFF"),
                     obj("Beams", children=[lamp("Beam", "spot", (0, c.ride + 0.6, c.length / 2 + 0.3),
                                                 enabled=True, intensity=3, rng=40)], active=False)]
    elif n in KIT:
        comps += [engine_note, {"type": "VehiclePhysicsKit", "topSpeed": 38},
                  {"type": "PauseVehicle", "key": "p"}, damage_sound(n), light_switch(n)]
    else:  # arcade
        comps += [engine_note,
                  {"type": "ArcadeVehicleController", "maxForwardSpeed": 45},
                  {"type": "ArcadeVehicleAudio", "maxRPM": 7000, "engineSource": ref(n, "AudioSource")},
                  {"type": "ToggleCarLightsWithRenderer", "lightsOn": False,
                   "frontLight": ref(n + "/Lamps/FrontGroup"), "insideLight": ref(n + "/Lamps/Inside", "Light"),
                   "brakeLights": ref(n + "/BrakeLights"), "carRenderer": ref(n + "/Body", "MeshRenderer"),
                   "emissionMaterialIndex": 1, "lightsOnMaterial": {"material": "CarLampOn"},
                   "lightsOffMaterial": {"material": "CarLampOff"}, "lightToggleKey": "l"},
                  damage_sound(n)]
        lamps = car_lamps(c)
        front = [ch for ch in lamps["children"] if ch["name"] != "Inside"]
        for f in front:
            f["components"][0]["enabled"] = True
        lamps["children"] = [obj("FrontGroup", children=front, active=False)] + \
            [ch for ch in lamps["children"] if ch["name"] == "Inside"]
        children[-1] = lamps
        children += [tail_group("BrakeLights", c, "BrakeLamp", False, "#FF2020"),
                     obj("EngineSound", [{"type": "AudioSource", "loop": True, "playOnAwake": False,
                                          "clip": clip("tone:80:1"), "spatial": True},
                                         {"type": "MobileEngineSound", "maxRPMLimit": 7000, "carMaxSpeed": 45,
                                          "source": ref(n + "/EngineSound", "AudioSource")},
                                         {"type": "EngineSoundBridge", "noneClip": clip("silence:0.5"),
                                          "waitAtShifting": 0.2}])]
    comps.append({"type": "RestoreCar", "Restore": "r"})
    if with_tuning:
        loaders, extra = tuning(index, c)
        comps += loaders
        children += extra
    return obj(n, comps, children=children, tag="Player")


def car_templates(with_tuning=True):
    return {c.name: driving_car(i, c, with_tuning) for i, c in enumerate(cars.CARS)}


# ---- the driving kit: cameras, HUD, pause, spawner ----------------------------------------------

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "sizeDelta": list(size)}


def ui(name, size, pos, anchor, components, children=None, active=None):
    return obj(name, [rect(size, anchor=anchor)] + components, children=children, pos=(pos[0], pos[1], 0),
               active=active)


def text(name, value, size, pos, anchor, font=24, color="#FFFFFF", bold=False):
    return ui(name, size, pos, anchor, [{"type": "Text", "text": value, "fontSize": font, "color": color,
                                         "bold": bold}])




def pause_panel():
    return pause_menu.panel("PauseController")


def driving_kit(sky, spawn_pos, spawner="CarSpawner", sun=(50, -30, 0), minimap_size=60):
    """Everything a map needs around the car. `spawn_pos` is where the car appears."""
    objects = [
        obj("Sun", [{"type": "Light", "lightType": "directional", "color": "#FFF4E0", "intensity": 1.1}], rot=sun),
        obj("Cameras", [{"type": "CameraController", "BackCamera": ref("Cameras/BackCamera"),
                         "FrontCamera": ref("Cameras/FrontCamera")}],
            children=[
                obj("BackCamera", [{"type": "Camera", "fieldOfView": 60, "farClip": 1500, "background": sky,
                                    "depth": 0},
                                   {"type": "AudioListener"},
                                   {"type": "FollowCamera", "offset": [0, 2.6, -6.5], "lookAt": [0, 1.2, 4],
                                    "damping": 6}],
                    pos=(spawn_pos[0], spawn_pos[1] + 3, spawn_pos[2])),
                obj("FrontCamera", [{"type": "Camera", "fieldOfView": 70, "farClip": 1500, "background": sky,
                                     "depth": 0},
                                    {"type": "FollowCamera", "offset": [0, 1.25, 0.5], "lookAt": [0, 1.1, 20],
                                     "damping": 0, "mount": "FrontView"}],
                    active=False),
            ]),
        obj("MiniMapCamera", [{"type": "Camera", "orthographic": True, "orthographicSize": minimap_size,
                               "targetTexture": {"texture": "rt:MiniMap"}, "depth": -1, "farClip": 200,
                               "background": "#203020"},
                              {"type": "MiniMapCamera", "rotation": 90}], pos=(0, 80, 0), rot=(90, 0, 0)),
        obj("MiniMapArrow", mesh("plane", "MapArrow") + [{"type": "MiniMapArrow"}], pos=(0, 70, 0),
            scale=(0.5, 1, 0.5)),
        obj("SpawnPoint", pos=spawn_pos),
        driving_hud.hud(),
        pause_panel(),
        pause_menu.helpers("PauseController"),
        obj("PauseController", [{"type": "EscToMenu", "PauseMenu": ref("PauseMenu"), "CarUI": ref("CarUI"),
                                 "GarageScene": GARAGE_SCENE, "IsPause": False, "SlowTime": True,
                                 "SlowTimeAmount": 0.3, "SlowPitch": True, "IsPitched": False,
                                 "PadNotice": ref(pause_menu.PAD_NOTICE),
                                 "PadNoticeText": ref(pause_menu.PAD_NOTICE + "/Text", "Text")}]),
    ]
    if spawner == "CarSpawner":
        objects.append(obj("CarSpawner", [{"type": "CarSpawner",
                                           "Cars": [{"template": c.name} for c in cars.CARS],
                                           "SpawnPositionGO": ref("SpawnPoint")}]))
    else:
        # The index spawner places the car at its own pose and turns it to drive along +X like the other.
        objects.append(obj("CarSpawn", [{"type": "CarSpawn", "Cars": [{"template": c.name} for c in cars.CARS],
                                          "LockKeys": [cars.lock_key(c) for c in cars.CARS]}],
                           pos=spawn_pos, rot=(0, 90, 0)))
    return objects


def drive_start():
    """Starts the time trial or the race a menu asked for (DriveStart)."""
    return obj("DriveStart", [{"type": "DriveStart", "timeTrial": ref("TimeTrial", "LapTimer"),
                               "race": ref("Race", "RaceDirector")}])


# ---- pick-ups ------------------------------------------------------------------------------------

def coin(name, pos):
    return obj(name, [{"type": "SphereCollider", "radius": 1.3, "isTrigger": True}, {"type": "Coin"},
                      {"type": "CoinAndDiamondRotator", "speed": 120, "x": 0, "y": 1, "z": 0}],
               children=[obj("Disc", mesh("cylinder", "Gold"), rot=(90, 0, 0), scale=(1.0, 0.08, 1.0))],
               pos=(pos[0], pos[1] + 1.0, pos[2]))


def diamond(name, pos):
    return obj(name, [{"type": "SphereCollider", "radius": 1.3, "isTrigger": True}, {"type": "Diamond"},
                      {"type": "CoinAndDiamondRotator", "speed": 90, "x": 0, "y": 1, "z": 0}],
               children=[obj("Gem", mesh("box", "DiamondBlue"), rot=(45, 0, 45), scale=(0.8, 0.8, 0.8))],
               pos=(pos[0], pos[1] + 1.2, pos[2]))


def bonus(name, pos, add_to, amount, trigger=True, collision=False, keyboard=False, key="", solid=False):
    collider = {"type": "BoxCollider", "size": [2, 2, 2] if not solid else [1, 1, 1], "isTrigger": not solid}
    comps = [collider, {"type": "AddCoins", "AddTo": add_to, "keyboardKey": key, "amount": amount,
                        "OnCollision": collision, "OnTrigger": trigger, "KeyBoard": keyboard}]
    visual = obj("Crate", mesh("box", "Bonus"), scale=(1.2, 1.2, 1.2) if not solid else None)
    return obj(name, comps, children=[visual], pos=(pos[0], pos[1] + 1.0, pos[2]),
               scale=(1.6, 1.6, 1.6) if solid else None)


def unlock(name, pos, item=UNLOCK_ITEM):
    return obj(name, [{"type": "SphereCollider", "radius": 1.4, "isTrigger": True},
                      {"type": "UnlockItem", "itemName": item},
                      {"type": "CoinAndDiamondRotator", "speed": 60, "x": 0, "y": 1, "z": 0}],
               children=[obj("Badge", mesh("sphere", "Unlock"), scale=(1.1, 1.1, 1.1))],
               pos=(pos[0], pos[1] + 1.2, pos[2]))


def numbered(prefix, maker, points):
    return [maker("%s%d" % (prefix, i + 1), p) for i, p in enumerate(points)]


def scene(objects, templates, extra_materials=None, rivals=False):
    mats = base_materials()
    mats.update(cars.materials())
    mats.update(bounds.materials())
    mats.update(livery.materials())
    mats.update(course.materials())
    mats.update(trackside.materials())
    mats.update(extra_materials or {})
    tpl = effect_templates()
    tpl.update(templates)
    if rivals:
        mats.update(race.materials())
        tpl.update(race.rival_templates(car_templates(with_tuning=False)))
    splitscreen.add(objects, tpl)
    return {"materials": mats, "templates": tpl, "objects": objects}


# ---- City ----------------------------------------------------------------------------------------

CITY_STREETS = [-108, -54, 0, 54, 108]  # centre lines of the streets, both ways
CITY_STREET_WIDTH = 14
CITY_SPAWN = (-90, 0.3, -108)  # on the south street, on the grid behind the start, facing east
CITY_CORNER_RADIUS = 8  # the circuit's centre line turns the street corners on this radius
# Where the rest of the city meets the circuit (side: -1 left, 1 right of the way the lap runs).
# The one crossing, on the start straight, joins the streets inside the lap on the left and the
# grass round the city on the right; three side streets the lap walls off from both open onto it
# as dead ends. Everywhere else the barriers close the side streets, so no way off the circuit
# comes back onto it further on.
CITY_OPENINGS = [(-1, (-54, -108), 7.5), (1, (-54, -108), 7.5), (-1, (54, -108), 7.5), (-1, (108, 54), 7.5),
                 (-1, (-108, 54), 7.5)]


def city():
    rng = random.Random(11)
    half = CITY_STREETS[-1] + CITY_STREET_WIDTH / 2 + 40
    objects = [obj("Ground", citydetail.flat(mesh("plane", "Grass")) + [{"type": "BoxCollider", "size": [10, 1, 10],
                                                                          "center": [0, -0.5, 0]}],
                   scale=(half * 2 / 10, 1, half * 2 / 10))]
    streets = citydetail.streets(CITY_STREETS, CITY_STREET_WIDTH)
    objects.append(obj("Streets", children=streets))

    blocks = []
    for bx in range(len(CITY_STREETS) - 1):
        for bz in range(len(CITY_STREETS) - 1):
            x0 = CITY_STREETS[bx] + CITY_STREET_WIDTH / 2
            x1 = CITY_STREETS[bx + 1] - CITY_STREET_WIDTH / 2
            z0 = CITY_STREETS[bz] + CITY_STREET_WIDTH / 2
            z1 = CITY_STREETS[bz + 1] - CITY_STREET_WIDTH / 2
            cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
            parts = citydetail.block_ground(w, d)
            # Two buildings with an alley between them; the inner blocks' alleys hide the diamonds.
            alley = 6
            bw = (w - 8 - alley) / 2
            for k, side in enumerate((-1, 1)):
                facade = rng.choice(citydetail.FACADES)[0]
                parts += citydetail.building("Building%d" % k, (side * (alley / 2 + bw / 2), 0, 0),
                                             (bw, citydetail.building_height(rng), d - 8), facade, rng=rng)
            parts += citydetail.furniture(w, d, 4, rng, "%d%d" % (bx, bz))
            blocks.append(obj("Block%d%d" % (bx, bz), children=parts, pos=(cx, 0, cz)))
    objects.append(obj("Blocks", children=blocks))

    lights = []
    for i, x in enumerate(CITY_STREETS):
        for j, z in enumerate(CITY_STREETS):
            px, pz = x + CITY_STREET_WIDTH / 2 + 1.2, z + CITY_STREET_WIDTH / 2 + 1.2
            # Off by day: their heads glow, but a pool of lamplight in sunshine is not worth its cost.
            lights.append(citydetail.street_light("StreetLight%d%d" % (i, j), (px, 0, pz), lamp(
                "Lamp", "point", (-1.1, 5.7, -1.1), enabled=False, intensity=1.2, rng=16, color="#FFE2A0")))
    objects.append(obj("StreetLights", children=lights))

    # Coins along the lap: the outer ring, counter-clockwise from the spawn point (left turns).
    lo, hi = CITY_STREETS[0], CITY_STREETS[-1]
    points = []
    for k in range(10):
        t = -70 + k * 17
        points.append((t, 0, lo))          # south, eastwards
        points.append((hi, 0, t))          # east, northwards
        points.append((-t, 0, hi))         # north, westwards
        points.append((lo, 0, -t))         # west, southwards
    objects.append(obj("Coins", children=numbered("Coin", coin, points)))
    # Diamonds where it takes some doing: down two alleys and behind the ramp's jump.
    gems = [(-81, 0.16, -81), (81, 0.16, 27), (0, 2.0, 38)]
    objects.append(obj("Diamonds", children=numbered("Diamond", diamond, gems)))
    objects.append(box("Ramp", (0, 0.9, 20), (8, 0.3, 12), "Ramp", rot=(-15, 0, 0)))
    objects.append(bonus("BonusCoins", (lo, 0, 40), "Coins", 5))
    objects.append(unlock("RoadsterBadge", (hi, 0, hi)))
    track = circuit.circuit(course.CITY.corners, CITY_STREET_WIDTH, radius=CITY_CORNER_RADIUS)
    stations = track["components"][0]["points"]
    objects += bounds.city(CITY_STREETS, CITY_STREET_WIDTH, half, stations)
    objects += driving_kit("#8FB8E8", CITY_SPAWN, minimap_size=70)
    objects += course.city()
    objects.append(trackside.dress("City", stations,
                                   trackside.Look(barrier=trackside.openings("blocks", CITY_OPENINGS), lines=False)))
    objects += race.objects(track) + [drive_start()]
    return scene(objects, car_templates(), citydetail.materials(), rivals=True)


# ---- Airport -------------------------------------------------------------------------------------

AIRPORT_SPAWN = (-202, 0.3, -14)  # on the grid behind the start, on the runway's south side, facing east
AIRPORT_TRACK_WIDTH = 16
AIRPORT_CORNER_RADIUS = 15
# The circuit's surface and paint stand far enough above the grass and the runway that, seen from
# afar, the depth buffer still tells them apart.
AIRPORT_PAINT_LIFT = 0.05
# The one way off the circuit: onto the runway's north side from the start straight. Everything
# else the lap walls off, so the rest of the airfield meets it at this place only.
AIRPORT_OPENINGS = [(-1, (-60, -14), 9)]


def airport_paved(i, frame):
    """Off the runway the circuit needs a surface of its own: the perimeter taxiway."""
    x, z = frame.centre[i]
    return abs(x) > airportdetail.RUNWAY_HALF_LENGTH or \
        abs(z) + frame.width[i] / 2 > airportdetail.RUNWAY_HALF_WIDTH - 0.5


def airport():
    objects = [obj("Ground", citydetail.flat(mesh("plane", "Grass")) + [{"type": "BoxCollider", "size": [10, 1, 10],
                                                                          "center": [0, -0.5, 0]}], scale=(100, 1, 100)),
               obj("Runway", citydetail.flat(mesh("plane", "RunwayAsphalt")), pos=(0, 0.01, 0), rot=(0, 90, 0),
                   scale=(4.5, 1, 90))]
    stripes = [box("Stripe%d" % i, (-420 + i * 30, 0.02, 0), (12, 0.01, 0.6), "Stripe", solid=False)
               for i in range(29)]
    objects.append(obj("CentreLine", children=stripes))
    objects += [airportdetail.runway_marks(), airportdetail.runway_lights(),
                airportdetail.taxiway_lines([((-300, 70), (300, 70)), ((-250, 0), (-250, 70)), ((250, 0), (250, 70)),
                                             ((0, 70), (0, 130))]),
                airportdetail.control_tower((-210, 0, 200)), airportdetail.windsock((345, 0, -60))]
    taxi = [obj("TaxiwayNorth", mesh("plane", "Concrete"), pos=(0, 0.011, 70), rot=(0, 90, 0), scale=(2, 1, 60)),
            obj("LinkWest", mesh("plane", "Concrete"), pos=(-250, 0.012, 35), scale=(2, 1, 7)),
            obj("LinkEast", mesh("plane", "Concrete"), pos=(250, 0.012, 35), scale=(2, 1, 7)),
            obj("Apron", mesh("plane", "Concrete"), pos=(0, 0.013, 130), scale=(30, 1, 8))]
    objects.append(obj("Taxiways", children=taxi))
    hangars = []
    for i in range(4):
        x = -120 + i * 80
        hangars.append(obj("Hangar%d" % i, children=airportdetail.hangar_materials([
            box("Back", (0, 9, 20), (50, 18, 1), "Hangar", made_of=BARRIER),
            box("Left", (-25, 9, 0), (1, 18, 40), "Hangar", made_of=BARRIER),
            box("Right", (25, 9, 0), (1, 18, 40), "Hangar", made_of=BARRIER),
            box("Roof", (0, 18.5, 0), (52, 1, 42), "Hangar", made_of=BARRIER),
        ]), pos=(x, 0, 190)))
    objects.append(obj("Hangars", children=hangars))
    ramps = [box("RampA", (-100, 1.2, 2), (10, 0.4, 14), "Ramp", rot=(-12, 90, 0)),
             box("RampB", (150, 1.6, 4), (10, 0.4, 18), "Ramp", rot=(-14, 90, 0)),
             box("Kicker", (0, 0.7, 130), (8, 0.3, 8), "Ramp", rot=(-10, 0, 0))]
    objects.append(obj("Ramps", children=ramps))
    objects += airportdetail.props()
    # Coins in lines down the runway, three lanes.
    points = []
    for lane in (-12, 0, 12):
        for k in range(12):
            points.append((-320 + k * 50 + (lane + 12) * 2, 0, lane))
    objects.append(obj("Coins", children=numbered("Coin", coin, points)))
    gems = [(40, 0, 202), (250, 0, 35), (150, 4.5, 20)]
    objects.append(obj("Diamonds", children=numbered("Diamond", diamond, gems)))
    objects.append(bonus("BonusCoins", (0, 0, 130), "Coins", 10))
    objects.append(unlock("RoadsterBadge", (-250, 0, 35)))
    track = circuit.circuit(course.AIRPORT.corners, AIRPORT_TRACK_WIDTH, radius=AIRPORT_CORNER_RADIUS)
    stations = track["components"][0]["points"]
    objects += bounds.airport(440, 470, -110, 250, 500, stations)
    objects += driving_kit("#A8CCF0", AIRPORT_SPAWN, sun=(40, 60, 0), minimap_size=90)
    objects += course.airport()
    barrier = trackside.with_corner_tyres(trackside.openings("plastic", AIRPORT_OPENINGS))
    objects.append(trackside.dress("Airport", stations, trackside.Look(
        barrier=barrier, line_colour=trackside.YELLOW, surface="Concrete", paved=airport_paved, centre_line=True,
        cones=True, lift=AIRPORT_PAINT_LIFT)))
    objects += race.objects(track) + [drive_start()]
    return scene(objects, car_templates(), airportdetail.materials_all(), rivals=True)


# ---- OffRoad -------------------------------------------------------------------------------------

# The ground's size, its grid and its height at any point come from terrain.py (one grid for the
# collider and the drawn surface).
TERRAIN_SIZE, TERRAIN_RES, OFFROAD_SPAWN, HILLS = terrain.TERRAIN_SIZE, terrain.TERRAIN_RES, terrain.OFFROAD_SPAWN, terrain.HILLS
terrain_height = terrain.terrain_height
OFFROAD_TRACK_WIDTH = 16
OFFROAD_CORNER_RADIUS = 14
OFFROAD_GRID = (-122, -125)  # on the grid behind the start, on the valley floor, facing east
# The one crossing, on the start straight: the land inside the lap on the left, the rest of the
# valley on the right. Everywhere else timber fencing (tyres round the sharp bends) keeps a car
# from cutting across.
OFFROAD_OPENINGS = [(-1, (-40, -125), 9), (1, (-40, -125), 9)]


def offroad():
    track = circuit.circuit(course.OFFROAD_CORNERS, OFFROAD_TRACK_WIDTH, radius=OFFROAD_CORNER_RADIUS,
                            height=terrain_height, grid=dict(circuit.GRID, gridLift=1.0))
    stations = track["components"][0]["points"]
    objects = terrain.ground_objects([(p["position"][0], p["position"][2]) for p in stations[::2]],
                                     OFFROAD_TRACK_WIDTH)
    rng = random.Random(7)
    rocks, trees = [], []
    for k in range(36):
        x, z = rng.uniform(-180, 180), rng.uniform(-180, 180)
        if math.hypot(x - OFFROAD_SPAWN[0], z - OFFROAD_SPAWN[2]) < 25:
            continue
        if not course.clear_of(course.offroad_course(terrain_height), x, z, 14):
            continue
        if max(abs(x), abs(z)) > 165:  # not at the foot of the rock faces, where a car sliding along runs on
            continue
        y = terrain_height(x, z)
        if k % 3 == 0:
            s = rng.uniform(1.5, 3.5)
            rocks.append(obj("Rock%d" % k, mesh("sphere", "Rock") + [surface({"type": "SphereCollider", "radius": 0.5},
                                                                                     TRUNK)],
                             pos=(x, y + s * 0.3, z), scale=(s, s * 0.7, s)))
        else:
            trees.append(obj("Tree%d" % k, children=[
                obj("Trunk", mesh("cylinder", "Bark") + [surface({"type": "CapsuleCollider", "radius": 0.5, "height": 2},
                                                                  TRUNK)],
                    pos=(0, 2, 0), scale=(0.6, 2, 0.6)),
                obj("Crown", mesh("sphere", "Leaves"), pos=(0, 5, 0), scale=(3.5, 4, 3.5)),
            ], pos=(x, y, z)))
    objects += [obj("Rocks", children=rocks), obj("Trees", children=trees)]
    bumps = []
    for k in range(8):
        x, z = -120 + k * 14, -150
        bumps.append(box("Bump%d" % k, (x, terrain_height(x, z) + 0.1, z), (1.2, 0.5, 10), "Dirt", rot=(0, 0, 0)))
    objects.append(obj("Bumps", children=bumps))
    points = [(-130 + k * 12, terrain_height(-130 + k * 12, -150), -150) for k in range(20)]
    objects.append(obj("Coins", children=numbered("Coin", coin, points)))
    gems = [(hx, terrain_height(hx, hz), hz) for hx, hz, _, _ in HILLS]
    objects.append(obj("Diamonds", children=numbered("Diamond", diamond, gems)))
    objects.append(bonus("BonusCoins", (-150, terrain_height(-150, -120), -120), "Coins", 5))
    objects.append(unlock("RoadsterBadge", (0, terrain_height(0, 150), 150)))
    spawn = (OFFROAD_GRID[0], terrain_height(*OFFROAD_GRID) + 0.3, OFFROAD_GRID[1])
    objects += bounds.offroad(TERRAIN_SIZE[0], terrain_height, stations)
    objects += driving_kit("#B8D0E0", spawn, sun=(35, -60, 0), minimap_size=80)
    objects += course.offroad(terrain_height)
    barrier = trackside.with_corner_tyres(trackside.openings("fence", OFFROAD_OPENINGS))
    objects.append(trackside.dress("OffRoad", stations, trackside.Look(
        barrier=barrier, lines=False, lift=0.06, height=terrain_height), grid=track["components"][0]))
    objects += race.objects(track)
    objects.append(drive_start())
    return scene(objects, car_templates(), terrain.materials(), rivals=True)


# Each map's scene, by its record's scene name (mapcatalogue.MAPS): a map built here adds its builder.
SCENE_BUILDERS = {"City": city, "Airport": airport, "OffRoad": offroad}
# Maps whose generators are modules of their own, each a part of the pipeline (pipeline.py).
OWN_MODULES = {"Harbour": "harbour.py"}


def main():
    missing = [m.scene for m in mapcatalogue.MAPS if m.scene not in SCENE_BUILDERS and m.scene not in OWN_MODULES]
    if missing:
        raise output.ContentError("maps: no scene builder for %s (SCENE_BUILDERS in content/tools/maps.py)"
                                  % ", ".join(missing))
    for m in mapcatalogue.MAPS:
        if m.scene in SCENE_BUILDERS:
            scenedata.write_scene(m.scene, SCENE_BUILDERS[m.scene]())


if __name__ == "__main__":
    main()
