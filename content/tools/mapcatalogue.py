"""The driving maps, one record each: the one place a map is declared.

The game reads the records from content/maps.json (catalogue.py writes it): the map choice its
title, price, lock key and try-for-free advert, the adverts the placement's heading and the scene
to load, the time trial its medal times and coins, the music which scenes are maps. The generators
take the rest from here: the garage lays out one card per map, the previews render each map's
picture from its `view`, the time trial writes the medal times, the main menu lists the maps.

Adding a map: a record here and its scene generator, either in maps.py (SCENE_BUILDERS) or in a
module of its own run as a part of the pipeline (harbour.py); the records' order is the maps'
build order.
"""
from dataclasses import dataclass

from .output import ContentError

CURRENCIES = ("coins", "diamonds")
# The paid map of each currency that scenes and stores name literally: what a coin price alone or
# a diamond price alone buys on a button that names no map, and the two try-for-free buttons the
# game has by those maps' names.
BUILT_IN = {"coins": "Airport", "diamonds": "OffRoad"}


@dataclass(frozen=True)
class Map:
    scene: str  # the scene, and the map's name in the game's log lines
    title: str  # what players read
    view: tuple  # where the preview camera stands: ((x, y, z), (pitch, yaw, roll))
    medal_times: tuple  # gold, silver, bronze: seconds
    medal_rewards: tuple = (40, 25, 15)  # gold, silver, bronze: coins
    price: int = 0  # 0: always open
    currency: str = "coins"
    lock_key: str = ""  # the store flag that opens it (1 = open)
    placement: str = ""  # the try-for-free advert
    placement_title: str = ""  # that advert's heading
    circuit: str = ""  # the path of its circuit object, when it has one

    def __post_init__(self):
        problems = []
        if self.currency not in CURRENCIES:
            problems.append("currency %r is not one of %s" % (self.currency, ", ".join(CURRENCIES)))
        if self.price < 0:
            problems.append("a price of 0 or more")
        if self.price > 0 and not self.lock_key:
            problems.append("a map with a price needs a lock_key")
        if self.placement and not self.placement_title:
            problems.append("a placement needs its placement_title")
        if len(self.medal_times) != 3 or len(self.medal_rewards) != 3:
            problems.append("medal_times and medal_rewards are gold, silver, bronze")
        if problems:
            raise ContentError("map %s: %s" % (self.scene, "; ".join(problems)))

    @property
    def locked(self):
        """Bought before it can be driven."""
        return self.price > 0

    @property
    def preview(self):
        """The picture its card shows (previews.py renders it)."""
        return "previews/%s.png" % self.scene

    @property
    def try_button(self):
        """Its try-for-free button's object name on the map choice."""
        return "Try%sForFree" % self.scene

    @property
    def try_component(self):
        """The component of that button: the built-in maps' have their own names."""
        return self.try_button if BUILT_IN.get(self.currency) == self.scene else "TryMapForFree"

    def record(self):
        """What content/maps.json holds of it."""
        r = {"scene": self.scene, "title": self.title}
        if self.locked:
            r.update({"price": self.price, "currency": self.currency, "lockKey": self.lock_key})
        if self.placement:
            r.update({"placement": self.placement, "placementTitle": self.placement_title})
        r.update({"preview": self.preview, "medalTimes": list(self.medal_times),
                  "medalRewards": list(self.medal_rewards)})
        if self.circuit:
            r["circuit"] = self.circuit
        return r


MAPS = [
    Map(scene="City", title="City", view=((-150, 70, -150), (28, 45, 0)), medal_times=(56, 64, 76),
        circuit="Circuit"),
    Map(scene="Airport", title="Airport", view=((-400, 110, -210), (18, 60, 0)), medal_times=(57, 64, 76),
        price=80, currency="coins", lock_key="isAirportLocked",
        placement="rewardedVideoTAFF", placement_title="Try Airport", circuit="Circuit"),
    Map(scene="OffRoad", title="Off-Road", view=((-190, 48, -190), (16, 45, 0)), medal_times=(47, 52, 62),
        price=20, currency="diamonds", lock_key="isOffRoadLocked",
        placement="rewardedVideoTORFF", placement_title="Try Off-Road", circuit="Circuit"),
    Map(scene="Harbour", title="Harbour", view=((-250, 95, -230), (26, 42, 0)), medal_times=(60, 68, 80),
        price=150, currency="coins", lock_key="isHarbourLocked",
        placement="rewardedVideoTHFF", placement_title="Try the Harbour", circuit="Circuit"),
]

BY_SCENE = {m.scene: m for m in MAPS}


def built_in(currency):
    """The built-in paid map of a currency, or None when there is none."""
    return BY_SCENE.get(BUILT_IN[currency])


def check():
    """Raises ContentError for two records of one scene, lock key or placement."""
    for what in ("scene", "lock_key", "placement"):
        values = [getattr(m, what) for m in MAPS if getattr(m, what)]
        doubled = sorted({v for v in values if values.count(v) > 1})
        if doubled:
            raise ContentError("maps: more than one map with the %s %s" % (what, ", ".join(doubled)))
